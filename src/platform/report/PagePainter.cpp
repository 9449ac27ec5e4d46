/*
 * Draws one page of a prepared report by scaling each item's rectangle from millimetres to device
 * dots and painting it in the look of its template object. Items are painted in list order, so
 * later ones cover earlier ones. Each is enclosed in save and restore, which lets ItemPainter
 * change pen, brush and font without affecting the next. The picture of a page takes the same path
 * onto a white bitmap.
 */
#include "platform/report/PagePainter.h"

#include <QPainter>

#include <cmath>

namespace tvx::report {

namespace {

// Texts keep this gap to their left and right edges, as in a grid cell.
constexpr double TextPadding = 0.5;  // millimetres

class ItemPainter {
public:
    // An inch is 25.4 mm, so 600 dpi gives about 23.6 dots a millimetre.
    ItemPainter(QPainter &painter, double dpi) : m_painter(painter), m_scale(dpi / 25.4) {}

    void paint(const PreparedItem &item, const ReportObject &o)
    {
        const QRectF r = toDevice(item.rect);
        switch (o.kind) {
        case ObjectKind::Text: text(item, o, r); break;
        case ObjectKind::Line:
            m_painter.setPen(pen(o));
            // The line is the diagonal of its rectangle: no height makes it horizontal, no width
            // vertical.
            m_painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case ObjectKind::Frame:
            // Width 0 needs NoPen, since pen() never goes below one dot and would draw an outline.
            m_painter.setPen(o.lineWidth > 0 ? pen(o) : QPen(Qt::NoPen));
            m_painter.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
            m_painter.drawRect(r);
            break;
        case ObjectKind::Picture: picture(item, o, r); break;
        case ObjectKind::Barcode:
            if (item.barcode)
                item.barcode->paint(m_painter, r, o.color, o.font.toFont());
            else
                message(item.text, o, r);
            break;
        }
    }

private:
    QRectF toDevice(const QRectF &mm) const
    {
        return QRectF(mm.x() * m_scale, mm.y() * m_scale, mm.width() * m_scale, mm.height() * m_scale);
    }

    QPen pen(const ReportObject &o) const
    {
        // 0.1 mm at 96 dpi is 0.38 dots and is raised to 1, so thin lines stay visible. Flat caps
        // stop at the end points, where Qt's default square caps would reach half a width further.
        QPen p(o.color, std::max(o.lineWidth * m_scale, 1.0));
        p.setCapStyle(Qt::FlatCap);
        return p;
    }

    void text(const PreparedItem &item, const ReportObject &o, const QRectF &r)
    {
        // The fill comes first because it would otherwise cover the borders and the text.
        if (o.fill.isValid())
            m_painter.fillRect(r, o.fill);
        if (o.hasBorder()) {
            m_painter.setPen(pen(o));
            if (o.borderLeft) m_painter.drawLine(r.topLeft(), r.bottomLeft());
            if (o.borderTop) m_painter.drawLine(r.topLeft(), r.topRight());
            if (o.borderRight) m_painter.drawLine(r.topRight(), r.bottomRight());
            if (o.borderBottom) m_painter.drawLine(r.bottomLeft(), r.bottomRight());
        }
        if (item.text.isEmpty())
            return;
        const int h = o.hAlign == HAlign::Left ? Qt::AlignLeft : o.hAlign == HAlign::Right ? Qt::AlignRight : Qt::AlignHCenter;
        const int v = o.vAlign == VAlign::Top ? Qt::AlignTop : o.vAlign == VAlign::Bottom ? Qt::AlignBottom : Qt::AlignVCenter;
        m_painter.setFont(o.font.toFont());
        m_painter.setPen(o.color);
        const double pad = TextPadding * m_scale;
        // Only the sides are padded. Without word wrap, line breaks in the text itself still start
        // new lines.
        m_painter.drawText(r.adjusted(pad, 0, -pad, 0), h | v | (o.wordWrap ? Qt::TextWordWrap : 0), item.text);
    }

    void picture(const PreparedItem &item, const ReportObject &o, const QRectF &r)
    {
        if (item.picture.isNull())
            return;
        QRectF target = r;
        if (o.keepAspect) {
            // A 200 x 100 picture in a 50 x 50 rectangle becomes 50 x 25, centred. Without
            // keepAspect it is stretched to fill the rectangle.
            const QSizeF fitted = QSizeF(item.picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
            target = QRectF(QPointF(0, 0), fitted);
            target.moveCenter(r.center());
        }
        m_painter.drawImage(target, item.picture);
    }

    void message(const QString &text, const ReportObject &o, const QRectF &r)
    {
        QFont f = o.font.toFont();
        // Small and wrapped, as the reason has to share the room meant for the barcode.
        f.setPointSizeF(std::min(o.font.size, 6.0));
        m_painter.setFont(f);
        m_painter.setPen(o.color);
        m_painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
    }

    QPainter &m_painter;
    double m_scale;
};

} // namespace

void PagePainter::paint(QPainter &painter, const PreparedReport &report, int page, double dpi)
{
    // The outer save and restore give the caller its render hints back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    ItemPainter items(painter, dpi);
    // Pages count from 0, and page must be below pageCount(). Each item's object must be a valid
    // index, so its default of -1 has to be replaced before painting.
    for (const PreparedItem &item : report.items(page)) {
        painter.save();
        items.paint(item, report.object(item.object));
        painter.restore();
    }
    painter.restore();
}

QImage PagePainter::image(const PreparedReport &report, int page, double dpi)
{
    const QSizeF mm = report.page().size();
    // A4, 210 x 297 mm, at 96 dpi gives 794 x 1123 dots.
    QImage image(int(std::lround(mm.width() / 25.4 * dpi)), int(std::lround(mm.height() / 25.4 * dpi)),
                 QImage::Format_RGB32);
    // 96 dpi gives 3780 dots a metre. It is set before the painter starts, because fonts in points
    // are sized by it.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // The pixels of a new QImage are uninitialised.
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, report, page, dpi);
    return image;
}

} // namespace tvx::report
