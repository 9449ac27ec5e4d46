/*
 * Draws the bands of a DesignDocument and turns mouse and keys into changes of it. Painting and
 * hit testing share the document's layout in millimetres, which toPixels() and toView() convert at
 * the current zoom. A press sets the selection and the kind of drag, each move applies that drag
 * to the selected object or band, and the release ends it. Changes go through edited(), which lays
 * out, repaints and emits documentChanged(). The document is held by reference and must outlive
 * the canvas.
 */
#include "platform/report/widgets/designer/DesignCanvas.h"

#include "platform/report/BarcodeSymbol.h"
#include "platform/report/TemplateJson.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tvx::report {

namespace {

// Pixels between the widget's edge and the paper.
constexpr int Gap = 12;
// How near an edge or a corner the mouse must be to grab it, in pixels.
constexpr double GrabPixels = 4;

const QColor TitleColor(226, 232, 240);
const QColor SelectionColor(30, 110, 220);

// Rounds to the nearest grid line: 12.3 / 0.5 = 24.6 rounds to 25, which gives 12.5.
double snapped(double mm) { return std::round(mm / DesignCanvas::GridStep) * DesignCanvas::GridStep; }

// Data that every symbology can hold, drawn when the object's text is an expression.
QString sampleData(BarcodeType type)
{
    // The last digit of an EAN-13 number is a check digit: here the weighted sum is 26 + 3 * 34 =
    // 128, and 2 brings it to 130.
    return type == BarcodeType::Ean13 ? QStringLiteral("6901234567892") : QStringLiteral("12345678");
}

int alignment(const ReportObject &o)
{
    int flags = o.wordWrap ? int(Qt::TextWordWrap) : 0;
    flags |= o.hAlign == HAlign::Center ? Qt::AlignHCenter : o.hAlign == HAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
    flags |= o.vAlign == VAlign::Center ? Qt::AlignVCenter : o.vAlign == VAlign::Bottom ? Qt::AlignBottom : Qt::AlignTop;
    return flags;
}

QString bandCaption(const ReportBand &band)
{
    QString caption = QStringLiteral("%1: %2").arg(band.name, json::BandKindNames.at(std::size_t(band.kind)));
    if (!band.dataSet.isEmpty())
        caption += QStringLiteral(" (%1)").arg(band.dataSet);
    if (band.kind == BandKind::GroupHeader && !band.condition.isEmpty())
        caption += QStringLiteral(" [%1]").arg(band.condition);
    return caption;
}

} // namespace

DesignCanvas::DesignCanvas(DesignDocument &document, QWidget *parent) : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("DesignCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive with no button held too, so that the cursor can show what a press would
    // grab.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(160, 160, 160));
    setPalette(p);
}

void DesignCanvas::setZoom(double zoom)
{
    // The lower limit also keeps pixelsPerMm() above 0, which toView() and the hit tests divide
    // by.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    refresh();
}

void DesignCanvas::setInsertTool(std::optional<ObjectKind> kind)
{
    m_insertTool = kind;
    setCursor(kind ? Qt::CrossCursor : Qt::ArrowCursor);
    emit insertToolChanged();
}

// At 96 dpi and zoom 1 this is 96 / 25.4, about 3.78 pixels; zoom 2 doubles it.
double DesignCanvas::pixelsPerMm() const { return m_zoom * logicalDpiX() / 25.4; }

QPointF DesignCanvas::toView(QPointF pixel) const
{
    const double ppm = pixelsPerMm();
    // In the view x = 0 lies at the left margin, not at the paper's edge, while y = 0 is the
    // paper's top. With a margin of 10 mm the paper's left edge is at x = -10.
    return {(pixel.x() - Gap) / ppm - m_document.report().page.margins.left(), (pixel.y() - Gap) / ppm};
}

QPointF DesignCanvas::toPixels(QPointF mm) const
{
    const double ppm = pixelsPerMm();
    return {Gap + (mm.x() + m_document.report().page.margins.left()) * ppm, Gap + mm.y() * ppm};
}

QRectF DesignCanvas::pixelRect(const QRectF &mm) const { return {toPixels(mm.topLeft()), toPixels(mm.bottomRight())}; }

void DesignCanvas::refresh()
{
    updateGeometry();
    // The size follows the zoom and the band heights, so the widget takes its new hint itself;
    // update() repaints even when the size came out the same.
    resize(sizeHint());
    update();
}

QSize DesignCanvas::sizeHint() const
{
    const double ppm = pixelsPerMm();
    // An empty or very low template still shows 40 mm of paper. paintEvent() uses the same
    // minimum, and the two must agree or the paper would not fill the widget evenly.
    const double height = std::max(m_document.viewHeight(), 40.0);
    return {int(std::ceil(m_document.report().page.size().width() * ppm)) + 2 * Gap,
            int(std::ceil(height * ppm)) + 2 * Gap};
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ReportPage &page = m_document.report().page;
    const double ppm = pixelsPerMm();
    const double height = std::max(m_document.viewHeight(), 40.0);
    painter.fillRect(QRectF(Gap, Gap, page.size().width() * ppm, height * ppm), Qt::white);
    // The margins as thin lines down the page.
    painter.setPen(QPen(QColor(200, 200, 200), 0, Qt::DotLine));
    for (const double x : {0.0, m_document.printableWidth()})
        painter.drawLine(toPixels({x, 0}), toPixels({x, height}));
    for (int b = 0; b < m_document.report().bands.size(); ++b)
        paintBand(painter, b);
    if (m_document.report().bands.isEmpty()) {
        painter.setPen(Qt::darkGray);
        painter.drawText(pixelRect({0, 0, m_document.printableWidth(), height}), Qt::AlignCenter,
                         tr("Add a band to place objects on it."));
    }
}

void DesignCanvas::paintBand(QPainter &painter, int b) const
{
    const ReportBand &band = *m_document.band(b);
    const double top = m_document.bandTop(b);
    const double width = m_document.printableWidth();
    // bandTop() is the top of the band's body, so the title strip is the stretch just above it.
    const QRectF title = pixelRect({0, top - DesignDocument::BandTitleHeight, width, DesignDocument::BandTitleHeight});
    const bool current = m_document.currentBand() == b;
    // The strip is highlighted when the band itself is selected, not when one of its objects is.
    painter.fillRect(title, current && m_document.currentObject() < 0 ? SelectionColor.lighter(170) : TitleColor);
    painter.setPen(Qt::black);
    QFont small = font();
    // The caption follows the zoom down to 6 points: at zoom 0.5 the 3.5 points would be
    // unreadable.
    small.setPointSizeF(std::max(6.0, 7 * m_zoom));
    painter.setFont(small);
    painter.drawText(title.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, bandCaption(band));
    painter.setPen(QPen(QColor(150, 150, 150), 0, Qt::DashLine));
    painter.drawLine(toPixels({0, top + band.height}), toPixels({width, top + band.height}));
    for (int o = 0; o < band.objects.size(); ++o) {
        const QRectF rect = pixelRect(m_document.objectRect(b, o));
        paintObject(painter, band.objects.at(o), rect);
        if (current && m_document.currentObject() == o) {
            painter.setPen(QPen(SelectionColor, 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect.adjusted(-1, -1, 1, 1));
            // This square is centred on the lower right corner, the point around which hitTest()
            // finds the resize handle.
            painter.fillRect(QRectF(rect.bottomRight() - QPointF(3, 3), QSizeF(6, 6)), SelectionColor);
        }
    }
}

void DesignCanvas::paintObject(QPainter &painter, const ReportObject &o, const QRectF &rect) const
{
    const double ppm = pixelsPerMm();
    // Line widths are millimetres. A line of 0.1 mm comes to 0.38 pixels at 3.78 pixels per
    // millimetre and is raised to 1, so it stays visible.
    const QPen pen(o.color, std::max(1.0, o.lineWidth * ppm));
    painter.save();
    switch (o.kind) {
    case ObjectKind::Line:
        painter.setPen(pen);
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        break;
    case ObjectKind::Frame:
        if (o.fill.isValid())
            painter.fillRect(rect, o.fill);
        painter.setPen(pen);
        painter.drawRect(rect);
        break;
    case ObjectKind::Text: {
        if (o.fill.isValid())
            painter.fillRect(rect, o.fill);
        QFont f = o.font.toFont();
        f.setPointSizeF(o.font.size * m_zoom);
        painter.setFont(f);
        painter.setPen(o.color);
        painter.setClipRect(rect.adjusted(-1, -1, 1, 1));
        painter.drawText(rect.adjusted(1, 0, -1, 0), alignment(o), o.text);
        // The text is clipped to its box, but the borders run along the box's edge, where the clip
        // would cut off the outer part of a thick line.
        painter.setClipping(false);
        painter.setPen(pen);
        if (o.borderLeft)
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
        if (o.borderTop)
            painter.drawLine(rect.topLeft(), rect.topRight());
        if (o.borderRight)
            painter.drawLine(rect.topRight(), rect.bottomRight());
        if (o.borderBottom)
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        // A box without borders gets a dotted outline, so that it can be found even when its text
        // is empty.
        if (!o.hasBorder()) {
            painter.setPen(QPen(QColor(190, 190, 190), 0, Qt::DotLine));
            painter.drawRect(rect);
        }
        break;
    }
    case ObjectKind::Picture: {
        const QImage image = QImage::fromData(o.image);
        // A picture whose text is set shows that text in a placeholder, even when image data is
        // there as well.
        if (o.text.isEmpty() && !image.isNull()) {
            // With keepAspect the picture takes the largest size that fits and is centred: 200 by
            // 100 pixels in a box of 120 by 120 becomes 120 by 60.
            const QSize size = o.keepAspect ? image.size().scaled(rect.size().toSize(), Qt::KeepAspectRatio)
                                            : rect.size().toSize();
            painter.drawImage(QRectF(rect.center() - QPointF(size.width(), size.height()) / 2, QSizeF(size)), image);
        } else {
            painter.setPen(QPen(Qt::darkGray, 0, Qt::DashLine));
            painter.drawRect(rect);
            painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, o.text.isEmpty() ? tr("Picture") : o.text);
        }
        break;
    }
    case ObjectKind::Barcode: {
        // A text with a bracket counts as an expression. It has no value at design time, so sample
        // data is encoded and the expression written over the bars.
        const bool literal = !o.text.isEmpty() && !o.text.contains(u'[');
        auto symbol = BarcodeSymbol::encode(o.barcode, literal ? o.text : sampleData(o.barcode), o.showText);
        // A literal text the symbology cannot hold falls back to the sample, so the object still
        // shows as a bar code.
        if (!symbol)
            symbol = BarcodeSymbol::encode(o.barcode, sampleData(o.barcode), o.showText);
        if (symbol)
            symbol->paint(painter, rect, o.color, o.font.toFont());
        if (!literal) {
            painter.setPen(SelectionColor);
            painter.drawText(rect, Qt::AlignTop | Qt::AlignHCenter, o.text);
        }
        break;
    }
    }
    painter.restore();
}

void DesignCanvas::select(int band, int object)
{
    // Selecting the same thing again emits nothing; code that needs the signal regardless sends it
    // itself.
    if (band == m_document.currentBand() && object == m_document.currentObject())
        return;
    m_document.select(band, object);
    update();
    emit selectionChanged();
}

// Takes the result of a document call: false means the document stayed as it was, so nothing is
// repainted or announced.
void DesignCanvas::edited(bool changed)
{
    if (!changed)
        return;
    refresh();
    emit documentChanged();
}

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = toView(event->position());
    // The grab distance is fixed on the screen, so it is turned into millimetres: 4 / 3.78, about
    // 1.06 mm, at 96 dpi and zoom 1, and half that at zoom 2.
    const auto hit = m_document.hitTest(at, GrabPixels / pixelsPerMm());
    using Part = DesignDocument::Hit::Part;
    m_drag = Drag::None;
    // A click on a title strip or outside the bands selects as usual and leaves the tool chosen.
    if (m_insertTool && hit.band >= 0 && hit.part != Part::BandTitle) {
        const QPointF inBand(snapped(at.x()), snapped(at.y() - m_document.bandTop(hit.band)));
        m_document.addObject(hit.band, *m_insertTool, inBand);
        setInsertTool(std::nullopt);
        edited(true);
        // addObject() has already selected the new object in the document, so select() would see
        // no difference and stay silent.
        emit selectionChanged();
        return;
    }
    select(hit.band, hit.object);
    switch (hit.part) {
    case Part::ObjectHandle:
        m_drag = Drag::Resize;
        break;
    case Part::Object:
        m_drag = Drag::Move;
        // Keeping the distance from the corner to the mouse stops the object from jumping to the
        // mouse at the first move.
        m_grab = at - m_document.objectRect(hit.band, hit.object).topLeft();
        break;
    case Part::BandBottom:
        m_drag = Drag::BandHeight;
        break;
    default:
        break;
    }
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = toView(event->position());
    const int b = m_document.currentBand();
    const int o = m_document.currentObject();
    switch (m_drag) {
    case Drag::None: {
        using Part = DesignDocument::Hit::Part;
        if (m_insertTool)
            return;
        const auto hit = m_document.hitTest(at, GrabPixels / pixelsPerMm());
        setCursor(hit.part == Part::ObjectHandle ? Qt::SizeFDiagCursor
                  : hit.part == Part::BandBottom ? Qt::SizeVerCursor
                  : hit.part == Part::Object     ? Qt::SizeAllCursor
                                                 : Qt::ArrowCursor);
        return;
    }
    case Drag::Move: {
        const QPointF corner = at - m_grab;
        // Objects are placed from their band's top: a corner at 37.3 in the view, with the band's
        // top at 30, is at 7.3 and snaps to 7.5.
        edited(m_document.moveObject(b, o, {snapped(corner.x()), snapped(corner.y() - m_document.bandTop(b))}));
        return;
    }
    case Drag::Resize: {
        const QRectF rect = m_document.objectRect(b, o);
        // The upper left corner stays fixed. Dragging past it gives a negative size, which the
        // document raises to the least one allowed.
        edited(m_document.resizeObject(b, o, {snapped(at.x() - rect.x()), snapped(at.y() - rect.y())}));
        return;
    }
    case Drag::BandHeight:
        edited(m_document.setBandHeight(b, snapped(at.y() - m_document.bandTop(b))));
        return;
    }
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *) { m_drag = Drag::None; }

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    const auto hit = m_document.hitTest(toView(event->position()), GrabPixels / pixelsPerMm());
    if (hit.object >= 0) {
        // The panel is brought to this object even when it was selected already, so the
        // text typed next lands on the object that was double-clicked.
        m_document.select(hit.band, hit.object);
        update();
        emit selectionChanged();
        emit objectActivated();
    }
}

void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    const int b = m_document.currentBand();
    const int o = m_document.currentObject();
    const ReportObject *object = m_document.object(b, o);
    // Escape is looked at before the selection, so inserting can be ended with no object selected.
    if (event->key() == Qt::Key_Escape && m_insertTool) {
        setInsertTool(std::nullopt);
        return;
    }
    if (!object) {
        QWidget::keyPressEvent(event);
        return;
    }
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Delete:
        // The pointer in object leads into the list that shrinks here, so it must not be used
        // after this call.
        m_document.removeObject(b, o);
        edited(true);
        emit selectionChanged();
        return;
    case Qt::Key_Left: step = {-GridStep, 0}; break;
    case Qt::Key_Right: step = {GridStep, 0}; break;
    case Qt::Key_Up: step = {0, -GridStep}; break;
    case Qt::Key_Down: step = {0, GridStep}; break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Arrow steps are added without snapping: an object at 10.2 goes to 10.7 and keeps its offset
    // from the grid. The document still holds it inside the band.
    if (event->modifiers() & Qt::ShiftModifier)
        edited(m_document.resizeObject(b, o, object->rect.size() + QSizeF(step.x(), step.y())));
    else
        edited(m_document.moveObject(b, o, object->rect.topLeft() + step));
}

} // namespace tvx::report
