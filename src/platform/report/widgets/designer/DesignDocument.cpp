/*
 * Holds a report template with its selection and keeps both consistent while they are edited.
 * Bands and objects are named by index; the editing methods check it and answer a wrong one with
 * false, -1 or a failed Status. New places and sizes are brought within the band and the page by
 * fitted(), and edits that go through end in changed(). Objects are placed from their own band's
 * top, while bandTop(), objectRect() and hitTest() work in one view where the bands lie below each
 * other, each under its title strip.
 */
#include "platform/report/widgets/designer/DesignDocument.h"

#include "platform/report/TemplateJson.h"

#include <algorithm>
#include <cmath>

namespace tvx::report {

namespace {

// Places and sizes are kept to a tenth of a millimetre, as a printer can place them.
double tidy(double mm) { return std::round(mm * 10) / 10; }

// Where a kind of band goes among the others: titles, page headers, the data and group bands,
// summaries, page footers.
int rank(BandKind kind)
{
    switch (kind) {
    case BandKind::ReportTitle: return 0;
    case BandKind::PageHeader: return 1;
    case BandKind::Summary: return 3;
    case BandKind::PageFooter: return 4;
    default: return 2;
    }
}

QString stemOf(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text: return QStringLiteral("Memo");
    case ObjectKind::Line: return QStringLiteral("Line");
    case ObjectKind::Frame: return QStringLiteral("Frame");
    case ObjectKind::Picture: return QStringLiteral("Picture");
    case ObjectKind::Barcode: return QStringLiteral("Barcode");
    }
    return QStringLiteral("Object");
}

QSizeF defaultSize(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text: return {40, 6};
    case ObjectKind::Line: return {40, 0};
    case ObjectKind::Frame: return {40, 20};
    case ObjectKind::Picture: return {30, 30};
    case ObjectKind::Barcode: return {50, 15};
    }
    return {40, 6};
}

QString stemOf(BandKind kind)
{
    // The table is indexed by the enum's value, so its order must stay that of BandKind.
    const QString name = json::BandKindNames.at(std::size_t(kind));
    return name.left(1).toUpper() + name.mid(1);
}

} // namespace

DesignDocument::DesignDocument(ReportTemplate report) : m_report(std::move(report)) {}

void DesignDocument::setReport(ReportTemplate report)
{
    m_report = std::move(report);
    // The old indices could point at unrelated bands of the new template, so the selection is
    // dropped.
    m_band = -1;
    m_object = -1;
    m_modified = false;
}

void DesignDocument::select(int band, int object)
{
    // A band that does not exist clears the whole selection, while a wrong object index leaves the
    // band selected alone. An object is thus never selected without its band.
    if (!this->band(band)) {
        m_band = m_object = -1;
        return;
    }
    m_band = band;
    m_object = this->object(band, object) ? object : -1;
}

const ReportBand *DesignDocument::band(int band) const
{
    // The pointer leads into the template's list and may dangle once bands are added or removed or
    // the report is replaced.
    return band >= 0 && band < m_report.bands.size() ? &m_report.bands.at(band) : nullptr;
}

const ReportObject *DesignDocument::object(int band, int object) const
{
    const ReportBand *b = this->band(band);
    return b && object >= 0 && object < b->objects.size() ? &b->objects.at(object) : nullptr;
}

ReportObject *DesignDocument::mutableObject(int band, int object)
{
    // The index is checked first, because operator[] needs a valid one; it also detaches the lists
    // from any copies that share them.
    return this->object(band, object) ? &m_report.bands[band].objects[object] : nullptr;
}

// Bands and objects share one set of names, compared without case, so an object "memo1" blocks a
// band "Memo1". The element being renamed is skipped by its address, so except must point into the
// template's lists, not at a copy.
bool DesignDocument::nameTaken(const QString &name, const void *except) const
{
    for (const ReportBand &b : m_report.bands) {
        if (&b != except && b.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        for (const ReportObject &o : b.objects)
            if (&o != except && o.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

QString DesignDocument::uniqueName(const QString &stem) const
{
    // Counting starts at 1 each time, so gaps are filled: beside Memo1 and Memo3 the next is
    // Memo2.
    for (int n = 1;; ++n) {
        const QString name = stem + QString::number(n);
        if (!nameTaken(name, nullptr))
            return name;
    }
}

int DesignDocument::insertionPlace(BandKind kind) const
{
    const int r = rank(kind);
    // Data and group bands share rank 2, and their order is the user's choice, so a new one goes
    // right below the selected one.
    if (r == 2 && band(m_band) && rank(m_report.bands.at(m_band).kind) == 2)
        return m_band + 1;
    int place = 0;
    // Otherwise the place is after the last band of the same or a lower rank: with title, page
    // header, data band and page footer, a summary goes to 3, before the footer.
    for (int i = 0; i < m_report.bands.size(); ++i)
        if (rank(m_report.bands.at(i).kind) <= r)
            place = i + 1;
    return place;
}

int DesignDocument::addBand(BandKind kind)
{
    ReportBand b;
    b.kind = kind;
    b.name = uniqueName(stemOf(kind));
    const int place = insertionPlace(kind);
    m_report.bands.insert(place, b);
    select(place);
    changed();
    return place;
}

bool DesignDocument::removeBand(int band)
{
    if (!this->band(band))
        return false;
    m_report.bands.removeAt(band);
    // The band that moved up into the gap is selected, or the new last one. With no bands left
    // this is -1, which clears the selection.
    select(std::min(band, int(m_report.bands.size()) - 1));
    changed();
    return true;
}

bool DesignDocument::moveBand(int band, int step)
{
    const int other = band + step;
    if (std::abs(step) != 1 || !this->band(band) || !this->band(other))
        return false;
    m_report.bands.swapItemsAt(band, other);
    // The selected object goes along with its band; if another band was selected, its object index
    // would mean nothing in this one.
    select(other, m_band == band ? m_object : -1);
    changed();
    return true;
}

double DesignDocument::lowestObject(const ReportBand &band) const
{
    double lowest = 0;
    for (const ReportObject &o : band.objects)
        lowest = std::max(lowest, o.rect.bottom());
    return lowest;
}

bool DesignDocument::setBandHeight(int band, double height)
{
    if (!this->band(band) || !std::isfinite(height))
        return false;
    ReportBand &b = m_report.bands[band];
    // A band cannot be made lower than its objects reach: asking for 5 with an object down to 12.3
    // gives at least 12.3.
    const double next = tidy(std::max({height, MinBandHeight, lowestObject(b)}));
    if (qFuzzyCompare(next, b.height))
        return false;
    b.height = next;
    changed();
    return true;
}

Status DesignDocument::setBandProperties(int band, const ReportBand &properties)
{
    if (!this->band(band))
        return Status::failure(QStringLiteral("There is no such band."));
    const QString name = properties.name.trimmed();
    if (name.isEmpty())
        return Status::failure(QStringLiteral("A band needs a name."));
    ReportBand &b = m_report.bands[band];
    if (nameTaken(name, &b))
        return Status::failure(QStringLiteral("The name \"%1\" is taken already.").arg(name));
    if (!std::isfinite(properties.height))
        return Status::failure(QStringLiteral("The height of a band is a number of millimetres."));
    // The checks are over by here, so a refused edit leaves the band untouched. The objects in
    // properties are ignored and the band keeps its own.
    b.kind = properties.kind;
    b.name = name;
    b.height = tidy(std::max({properties.height, MinBandHeight, lowestObject(b)}));
    b.dataSet = properties.dataSet.trimmed();
    b.masterKey = properties.masterKey.trimmed();
    b.detailKey = properties.detailKey.trimmed();
    b.condition = properties.condition.trimmed();
    changed();
    return {};
}

// Bounds the size first, then the place, because the room for the corner depends on the size: 40
// mm wide at x = 170 on a printable width of 190 moves to x = 150. The inner std::max() calls keep
// each upper limit from falling below the lower one, which std::clamp() does not allow.
QRectF DesignDocument::fitted(const ReportBand &band, QRectF rect, ObjectKind kind) const
{
    // A line may be flat in one direction; other objects keep a size to be grabbed by.
    const double least = kind == ObjectKind::Line ? 0.0 : MinObjectSize;
    const double width = printableWidth();
    const double w = tidy(std::clamp(rect.width(), least, std::max(width, least)));
    const double h = tidy(std::clamp(rect.height(), least, std::max(band.height, least)));
    const double x = tidy(std::clamp(rect.x(), 0.0, std::max(0.0, width - w)));
    const double y = tidy(std::clamp(rect.y(), 0.0, std::max(0.0, band.height - h)));
    return {x, y, w, h};
}

int DesignDocument::addObject(int band, ObjectKind kind, QPointF at)
{
    if (!this->band(band))
        return -1;
    ReportBand &b = m_report.bands[band];
    ReportObject o;
    o.kind = kind;
    o.name = uniqueName(stemOf(kind));
    const QSizeF size = defaultSize(kind);
    // A band too low for the object grows to hold it.
    b.height = tidy(std::max(b.height, std::min(at.y(), b.height) + size.height()));
    // Fitting must follow the growth. A text 6 mm high put at y = 8 in a band of 10 makes the band
    // 14 and stays at 8; fitted before, it would be pushed up to 4.
    o.rect = fitted(b, QRectF(at, size), kind);
    b.objects.append(o);
    select(band, int(b.objects.size()) - 1);
    changed();
    return m_object;
}

bool DesignDocument::removeObject(int band, int object)
{
    if (!this->object(band, object))
        return false;
    m_report.bands[band].objects.removeAt(object);
    select(band);
    changed();
    return true;
}

bool DesignDocument::moveObject(int band, int object, QPointF topLeft)
{
    ReportObject *o = mutableObject(band, object);
    if (!o)
        return false;
    const QRectF rect = fitted(m_report.bands.at(band), QRectF(topLeft, o->rect.size()), o->kind);
    // A drag against an edge gives the same rectangle again and again; answering false keeps it
    // from counting as a change.
    if (rect == o->rect)
        return false;
    o->rect = rect;
    changed();
    return true;
}

bool DesignDocument::resizeObject(int band, int object, QSizeF size)
{
    ReportObject *o = mutableObject(band, object);
    if (!o)
        return false;
    // At x = 170 on a printable width of 190, a wanted width of 40 is cut to 20 here; fitted()
    // alone would keep the 40 and shift the object to 150.
    QRectF wanted(o->rect.topLeft(), size);
    // Growing stops at the band's and the page's edges rather than pushing the object away.
    wanted.setWidth(std::min(wanted.width(), printableWidth() - wanted.x()));
    wanted.setHeight(std::min(wanted.height(), m_report.bands.at(band).height - wanted.y()));
    const QRectF rect = fitted(m_report.bands.at(band), wanted, o->kind);
    if (rect == o->rect)
        return false;
    o->rect = rect;
    changed();
    return true;
}

Status DesignDocument::setObjectProperties(int band, int object, const ReportObject &properties)
{
    ReportObject *o = mutableObject(band, object);
    if (!o)
        return Status::failure(QStringLiteral("There is no such object."));
    const QString name = properties.name.trimmed();
    if (name.isEmpty())
        return Status::failure(QStringLiteral("An object needs a name."));
    if (nameTaken(name, o))
        return Status::failure(QStringLiteral("The name \"%1\" is taken already.").arg(name));
    // Written as a negated comparison so that NaN is refused too; isfinite() then catches
    // infinity.
    if (!(properties.font.size > 0) || !std::isfinite(properties.font.size))
        return Status::failure(QStringLiteral("The font size must be above 0."));
    if (!(properties.lineWidth >= 0) || !std::isfinite(properties.lineWidth))
        return Status::failure(QStringLiteral("The line width must not be below 0."));
    const QRectF r = properties.rect;
    if (!std::isfinite(r.x()) || !std::isfinite(r.y()) || !std::isfinite(r.width()) || !std::isfinite(r.height()))
        return Status::failure(QStringLiteral("Place and size are numbers of millimetres."));
    ReportObject next = properties;
    next.name = name;
    // The new kind decides the least size, so a flat line turned into another kind grows to
    // MinObjectSize.
    next.rect = fitted(m_report.bands.at(band), r, next.kind);
    if (next == *o)
        return {};
    *o = next;
    changed();
    return {};
}

Status DesignDocument::setPage(const ReportPage &page)
{
    const QRectF printable = page.printable();
    if (page.paperWidth < 10 || page.paperHeight < 10 || printable.width() < 10 || printable.height() < 10)
        return Status::failure(QStringLiteral("The paper leaves too little room inside its margins."));
    if (page == m_report.page)
        return {};
    m_report.page = page;
    // Objects beyond the new width move in and shrink as far as needed.
    for (ReportBand &b : m_report.bands)
        for (ReportObject &o : b.objects)
            o.rect = fitted(b, o.rect, o.kind);
    changed();
    return {};
}

double DesignDocument::bandTop(int band) const
{
    // Adds the strip and height of each band above, then the band's own strip: below one band of
    // 20 mm the second body starts at 20 plus two strips.
    double top = 0;
    for (int i = 0; i < band && i < m_report.bands.size(); ++i)
        top += BandTitleHeight + m_report.bands.at(i).height;
    return top + BandTitleHeight;
}

double DesignDocument::viewHeight() const
{
    return m_report.bands.isEmpty() ? 0 : bandTop(int(m_report.bands.size()) - 1) + m_report.bands.last().height;
}

QRectF DesignDocument::objectRect(int band, int object) const
{
    const ReportObject *o = this->object(band, object);
    return o ? o->rect.translated(0, bandTop(band)) : QRectF();
}

// Within a band the handles come first, then the lower edge, then the objects' areas. So a handle
// can be grabbed even under another object, and the band's edge even where an object reaches down
// to it.
DesignDocument::Hit DesignDocument::hitTest(QPointF point, double tolerance) const
{
    using Part = Hit::Part;
    if (point.x() < -tolerance || point.x() > printableWidth() + tolerance)
        return {};
    for (int b = 0; b < m_report.bands.size(); ++b) {
        const double top = bandTop(b);
        const ReportBand &band = m_report.bands.at(b);
        if (point.y() >= top - BandTitleHeight && point.y() < top)
            return {Part::BandTitle, b, -1};
        // The tolerance reaches into the next band's title strip. Bands are tried from the top, so
        // just below an edge the upper band's edge is found before that strip.
        if (point.y() < top || point.y() > top + band.height + tolerance)
            continue;
        // Objects drawn later lie on top and are hit first.
        for (int o = int(band.objects.size()) - 1; o >= 0; --o) {
            const QRectF rect = objectRect(b, o);
            if (std::abs(point.x() - rect.right()) <= tolerance && std::abs(point.y() - rect.bottom()) <= tolerance)
                return {Part::ObjectHandle, b, o};
        }
        if (std::abs(point.y() - (top + band.height)) <= tolerance)
            return {Part::BandBottom, b, -1};
        for (int o = int(band.objects.size()) - 1; o >= 0; --o)
            if (objectRect(b, o).adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(point))
                return {Part::Object, b, o};
        return {Part::Band, b, -1};
    }
    return {};
}

} // namespace tvx::report
