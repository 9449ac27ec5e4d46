/*
 * Opens a package, reads the workbook part and its relationships, then the shared strings and
 * formats, and last the worksheets in workbook order. The order is needed because sheets name
 * their parts only by relationship id and cells carry only indexes into the shared lists. The
 * first failure ends the read, and no partial list of sheets is returned. A read keeps nothing in
 * the reader object, since the package is opened anew for each call.
 */
#include "platform/excel/XlsxReader.h"

#include "platform/excel/ReaderMessages.h"
#include "platform/excel/XlsxPackage.h"
#include "platform/excel/XlsxParts.h"
#include "platform/excel/XlsxWorksheetPart.h"

namespace tvx::excel {

namespace {

using Sheets = Result<QList<Sheet>>;

const QString WorkbookPart = QStringLiteral("xl/workbook.xml");
const QString WorkbookRelationshipsPart = QStringLiteral("xl/_rels/workbook.xml.rels");

// Relationship types end alike in the transitional and the strict namespace.
bool hasType(const XlsxRelationship &relationship, QStringView type)
{
    // The slash makes the whole last segment count: "worksheet" matches a type ending in
    // "/worksheet", but not one whose last segment merely ends in those letters.
    return relationship.type.endsWith(u'/' + type.toString());
}

// The one part of the workbook's relationships of that type, if there is one.
const XlsxRelationship *findRelationship(const QHash<QString, XlsxRelationship> &relationships, QStringView type)
{
    // The returned pointer leads into the hash, so the caller must keep the hash alive and
    // unchanged while using it.
    for (const XlsxRelationship &r : relationships) {
        if (hasType(r, type))
            return &r;
    }
    return nullptr;
}

// Reads a part and parses it; a parse error becomes the damaged-workbook message.
template <typename Parse>
auto readPart(XlsxPackage &package, const QString &fileName, const QString &partName, Parse parse)
    -> decltype(parse(QByteArray()))
{
    using R = decltype(parse(QByteArray()));
    // A failed read passes its error on unchanged; only an error from parse is wrapped with the
    // file name here.
    const auto bytes = package.read(partName);
    if (!bytes)
        return R::failure(bytes.error());
    auto parsed = parse(*bytes);
    if (!parsed)
        return R::failure(damagedMessage(fileName, parsed.error()));
    return parsed;
}

// Reads the workbook's part of that relationship type into target; a workbook without
// one (no texts, no formats) leaves target as it is.
template <typename Parse, typename T>
Status readOptionalPart(XlsxPackage &package, const QString &fileName, const QHash<QString, XlsxRelationship> &relationships,
                        QStringView type, Parse parse, T &target)
{
    const XlsxRelationship *relationship = findRelationship(relationships, type);
    if (!relationship)
        return {};
    // The lambda adds the part name to the call, which parse needs for its error details. A part
    // that is named but cannot be read or parsed is a failure, unlike one that is not named at
    // all.
    auto parsed = readPart(package, fileName, relationship->partName,
                           [&](const QByteArray &xml) { return parse(xml, relationship->partName); });
    if (!parsed)
        return Status::failure(parsed.error());
    target = std::move(parsed).value();
    return {};
}

} // namespace

XlsxReader::XlsxReader(qint64 maxUnpackedBytes) : m_maxUnpackedBytes(maxUnpackedBytes) {}

Sheets XlsxReader::read(const QString &fileName) const
{
    XlsxPackage package(fileName, m_maxUnpackedBytes);
    if (Status s = package.open(); !s)
        return Sheets::failure(s.error());
    // Checked before any parsing, so that a package of another kind gets its own message instead
    // of being reported as a damaged workbook.
    if (!package.contains(WorkbookPart))
        return Sheets::failure(notWorkbookMessage(fileName));

    const auto workbook = readPart(package, fileName, WorkbookPart,
                                   [](const QByteArray &xml) { return parseXlsxWorkbook(xml, WorkbookPart); });
    if (!workbook)
        return Sheets::failure(workbook.error());
    const auto relationships = readPart(package, fileName, WorkbookRelationshipsPart, [](const QByteArray &xml) {
        return parseXlsxRelationships(xml, WorkbookRelationshipsPart, QStringLiteral("xl"));
    });
    if (!relationships)
        return Sheets::failure(relationships.error());

    XlsxSharedParts shared;
    shared.date1904 = workbook->date1904;
    // The formats are read only if the strings succeeded, so the one check below reports whichever
    // failed first.
    Status s = readOptionalPart(package, fileName, *relationships, u"sharedStrings", parseXlsxSharedStrings, shared.strings);
    if (s)
        s = readOptionalPart(package, fileName, *relationships, u"styles", parseXlsxCellFormats, shared.cellFormats);
    if (!s)
        return Sheets::failure(s.error());

    QList<Sheet> sheets;
    for (const XlsxSheetEntry &entry : workbook->sheets) {
        // An id without a relationship means a damaged file, whereas a relationship of another
        // type is a sheet without cells to read and is passed over.
        const auto relationship = relationships->constFind(entry.relationshipId);
        if (relationship == relationships->cend())
            return Sheets::failure(damagedMessage(fileName, QStringLiteral("the sheet \"%1\" has no part").arg(entry.name)));
        if (!hasType(*relationship, u"worksheet"))
            continue;
        auto sheet = readPart(package, fileName, relationship->partName, [&](const QByteArray &xml) {
            return parseXlsxWorksheet(xml, relationship->partName, entry.name, shared);
        });
        if (!sheet)
            return Sheets::failure(sheet.error());
        sheets += std::move(sheet).value();
    }
    return sheets;
}

} // namespace tvx::excel
