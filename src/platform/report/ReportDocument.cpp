/*
 * Holds the template being edited and tells listeners of each change. An edit first checks its
 * indexes and names, then stores the change, emits the signal for it and last marks the document
 * modified, so slots already see the new state. A refused edit returns false or -1 and changes
 * nothing; one that would make no difference succeeds without a signal. Names are compared without
 * regard to letter case, band names among the bands and object names across all bands.
 */
#include "platform/report/ReportDocument.h"

#include "platform/report/TemplateJson.h"

namespace tvx::report {

namespace {

QString objectPrefix(ObjectKind kind)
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

QString bandPrefix(BandKind kind)
{
    // The kind serves as an index, so the table must list its names in the order of BandKind.
    QString name = json::BandKindNames.at(std::size_t(kind));
    name[0] = name.at(0).toUpper();
    return name;
}

} // namespace

ReportDocument::ReportDocument(QObject *parent) : QObject(parent) {}

void ReportDocument::setTemplate(const ReportTemplate &report)
{
    m_template = report;
    // Slots of reset still see the earlier modified flag, which is cleared only afterwards.
    // modifiedChanged follows only if the flag was set.
    emit reset();
    setModified(false);
}

void ReportDocument::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void ReportDocument::changed()
{
    setModified(true);
}

void ReportDocument::setPage(const ReportPage &page)
{
    if (m_template.page == page)
        return;
    m_template.page = page;
    emit pageChanged();
    changed();
}

void ReportDocument::setVariables(const QList<ReportVariable> &variables)
{
    if (m_template.variables == variables)
        return;
    m_template.variables = variables;
    emit variablesChanged();
    changed();
}

bool ReportDocument::validObject(int band, int object) const
{
    // The band is checked first, since the last test looks into it.
    return validBand(band) && object >= 0 && object < m_template.bands.at(band).objects.size();
}

bool ReportDocument::bandNameTaken(const QString &name, int except) const
{
    for (int b = 0; b < bandCount(); ++b) {
        // An index of -1 for except matches no band, so every name is compared.
        if (b != except && m_template.bands.at(b).name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool ReportDocument::objectNameTaken(const QString &name, int exceptBand, int exceptObject) const
{
    for (int b = 0; b < bandCount(); ++b) {
        const QList<ReportObject> &objects = m_template.bands.at(b).objects;
        for (int o = 0; o < objects.size(); ++o) {
            // Only the object at both given indexes is left out; -1, -1 leaves out none.
            if ((b != exceptBand || o != exceptObject) && objects.at(o).name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

QString ReportDocument::freeName(const QString &prefix, bool forBand) const
{
    // Takes the lowest free number: with Memo1 and Memo3 in the template the answer is Memo2. It
    // ends because the template holds a finite number of names.
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (forBand ? !bandNameTaken(name, -1) : !objectNameTaken(name, -1, -1))
            return name;
    }
}

int ReportDocument::insertBand(int at, ReportBand band)
{
    // Here at may equal bandCount(), which appends the band.
    if (at < 0 || at > bandCount())
        return -1;
    if (band.name.isEmpty())
        band.name = freeName(bandPrefix(band.kind), true);
    // A name the caller gave can fail here; one from freeName is free already.
    if (bandNameTaken(band.name, -1))
        return -1;
    for (ReportObject &object : band.objects) {
        if (object.name.isEmpty() || objectNameTaken(object.name, -1, -1))
            object.name = freeName(objectPrefix(object.kind), false);
    }
    m_template.bands.insert(at, std::move(band));
    emit bandInserted(at);
    changed();
    return at;
}

bool ReportDocument::removeBand(int index)
{
    if (!validBand(index))
        return false;
    m_template.bands.removeAt(index);
    emit bandRemoved(index);
    changed();
    return true;
}

bool ReportDocument::moveBand(int from, int to)
{
    // Unlike insertBand, to must be an existing index: it is the place the band has after the
    // move.
    if (!validBand(from) || !validBand(to))
        return false;
    if (from == to)
        return true;
    m_template.bands.move(from, to);
    emit bandMoved(from, to);
    changed();
    return true;
}

bool ReportDocument::setBandProperties(int index, const ReportBand &properties)
{
    // The band's own name is left out of the search, so it can be kept or changed in letter case
    // only.
    if (!validBand(index) || properties.name.isEmpty() || bandNameTaken(properties.name, index))
        return false;
    ReportBand band = properties;
    // Objects in the given properties are ignored and the band keeps its own. They are put in
    // before the comparison, so that differing objects alone do not count as a change.
    band.objects = m_template.bands.at(index).objects;
    if (band == m_template.bands.at(index))
        return true;
    m_template.bands[index] = std::move(band);
    emit bandChanged(index);
    changed();
    return true;
}

int ReportDocument::addObject(int band, ReportObject object)
{
    if (!validBand(band))
        return -1;
    if (object.name.isEmpty())
        object.name = freeName(objectPrefix(object.kind), false);
    // A name already taken is refused here, not replaced.
    if (objectNameTaken(object.name, -1, -1))
        return -1;
    QList<ReportObject> &objects = m_template.bands[band].objects;
    objects.append(std::move(object));
    // New objects go last in the band, so the index is read after the append.
    const int index = int(objects.size()) - 1;
    emit objectInserted(band, index);
    changed();
    return index;
}

bool ReportDocument::removeObject(int band, int object)
{
    if (!validObject(band, object))
        return false;
    // Objects behind the removed one move down by one; the signal carries the index it had before.
    m_template.bands[band].objects.removeAt(object);
    emit objectRemoved(band, object);
    changed();
    return true;
}

bool ReportDocument::setObject(int band, int object, const ReportObject &properties)
{
    // The object's own position is left out, so it may keep its name.
    if (!validObject(band, object) || properties.name.isEmpty() || objectNameTaken(properties.name, band, object))
        return false;
    if (m_template.bands.at(band).objects.at(object) == properties)
        return true;
    m_template.bands[band].objects[object] = properties;
    emit objectChanged(band, object);
    changed();
    return true;
}

} // namespace tvx::report
