/*
 * Turns the XML parts that surround the worksheets into plain values: the sheet list and date
 * system, the relationships, the shared strings and the date kind of each cell format. Each parser
 * walks its part once with nextXmlToken and raises a problem in the content on the same stream
 * reader that reports syntax errors, which ends the loop. xmlStatus is asked after the loop, so
 * whatever was gathered before an error is dropped. Cells refer to strings and formats by
 * position, so those lists must keep every entry in file order.
 */
#include "platform/excel/XlsxParts.h"

#include "platform/excel/XlsxXml.h"

#include <QXmlStreamReader>

namespace tvx::excel {

namespace {

// The r:id of a sheet; strict and transitional files put it in different namespaces.
QString relationshipIdOf(const QXmlStreamAttributes &attributes)
{
    // The namespace test picks the prefixed id and passes over a plain one. An empty result makes
    // parseXlsxWorkbook refuse the sheet.
    for (const QXmlStreamAttribute &a : attributes) {
        if (a.name() == u"id" && !a.namespaceUri().isEmpty())
            return a.value().toString();
    }
    return {};
}

// A part name from the package root, empty when the target leaves the package.
QString resolvePartName(const QString &baseFolder, const QString &target)
{
    // A leading slash means the target already starts at the root. With the base folder "xl",
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", while "/xl/styles.xml" becomes
    // "xl/styles.xml".
    const QString path = target.startsWith(u'/') ? target.mid(1) : baseFolder + u'/' + target;
    QStringList segments;
    for (const QString &segment : path.split(u'/')) {
        // ".." drops the folder before it. In "xl/../../a.xml" the second one finds none left, so
        // the path would climb above the root.
        if (segment == u"..") {
            if (segments.isEmpty())
                return {};
            segments.removeLast();
        } else if (!segment.isEmpty() && segment != u".") {
            segments << segment;
        }
    }
    return segments.join(u'/');
}

bool isTrue(QStringView value) { return value == u"1" || value == u"true"; }

} // namespace

Result<XlsxWorkbookPart> parseXlsxWorkbook(const QByteArray &bytes, const QString &partName)
{
    QXmlStreamReader xml(bytes);
    XlsxWorkbookPart workbook;
    while (nextXmlToken(xml)) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"workbookPr") {
            workbook.date1904 = isTrue(xml.attributes().value(QLatin1String("date1904")));
        } else if (xml.name() == u"sheet") {
            XlsxSheetEntry sheet{xml.attributes().value(QLatin1String("name")).toString(), relationshipIdOf(xml.attributes())};
            // Raising the error does not leave the loop body: the incomplete entry is still
            // appended, but the next nextXmlToken returns false and the whole list is discarded.
            if (sheet.name.isEmpty() || sheet.relationshipId.isEmpty())
                xml.raiseError(QStringLiteral("a sheet has no name or no relationship"));
            workbook.sheets << sheet;
        }
    }
    if (Status s = xmlStatus(xml, partName); !s)
        return Result<XlsxWorkbookPart>::failure(s.error());
    return workbook;
}

Result<QHash<QString, XlsxRelationship>> parseXlsxRelationships(const QByteArray &bytes, const QString &partName,
                                                                 const QString &baseFolder)
{
    QXmlStreamReader xml(bytes);
    QHash<QString, XlsxRelationship> relationships;
    while (nextXmlToken(xml)) {
        if (!xml.isStartElement() || xml.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        // External targets lie outside the package, so they are skipped before resolvePartName
        // could take them for part names.
        if (a.value(QLatin1String("TargetMode")) == u"External")
            continue;
        const QString target = resolvePartName(baseFolder, a.value(QLatin1String("Target")).toString());
        if (a.value(QLatin1String("Id")).isEmpty() || target.isEmpty())
            xml.raiseError(QStringLiteral("a relationship has no id or no target in the package"));
        relationships.insert(a.value(QLatin1String("Id")).toString(), {a.value(QLatin1String("Type")).toString(), target});
    }
    if (Status s = xmlStatus(xml, partName); !s)
        return Result<QHash<QString, XlsxRelationship>>::failure(s.error());
    return relationships;
}

Result<QStringList> parseXlsxSharedStrings(const QByteArray &bytes, const QString &partName)
{
    QXmlStreamReader xml(bytes);
    QStringList strings;
    while (nextXmlToken(xml)) {
        // readRichText consumes the item up to its end tag. An empty item still adds an empty
        // string, because a skipped one would shift the index of every string after it.
        if (xml.isStartElement() && xml.name() == u"si")
            strings << readRichText(xml);
    }
    if (Status s = xmlStatus(xml, partName); !s)
        return Result<QStringList>::failure(s.error());
    return strings;
}

Result<QList<DateKind>> parseXlsxCellFormats(const QByteArray &bytes, const QString &partName)
{
    QXmlStreamReader xml(bytes);
    QHash<int, QString> codes;
    QList<int> formatIds;
    // Number formats and cell formats also occur inside other lists (differential formats,
    // cell style formats), which cells do not refer to.
    enum class List { Other, NumberFormats, CellFormats } list = List::Other;
    while (nextXmlToken(xml)) {
        if (xml.isEndElement() && (xml.name() == u"numFmts" || xml.name() == u"cellXfs")) {
            list = List::Other;
        } else if (xml.isStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            // Stays true for elements without an id to parse. A numFmt must have a numeric id,
            // while an xf may leave it out and then counts as format 0.
            bool ok = true;
            if (xml.name() == u"numFmts")
                list = List::NumberFormats;
            else if (xml.name() == u"cellXfs")
                list = List::CellFormats;
            else if (list == List::NumberFormats && xml.name() == u"numFmt")
                codes.insert(a.value(QLatin1String("numFmtId")).toInt(&ok), a.value(QLatin1String("formatCode")).toString());
            else if (list == List::CellFormats && xml.name() == u"xf")
                formatIds << (a.hasAttribute(QLatin1String("numFmtId")) ? a.value(QLatin1String("numFmtId")).toInt(&ok) : 0);
            if (!ok)
                xml.raiseError(QStringLiteral("a number format has no valid id"));
        }
    }
    if (Status s = xmlStatus(xml, partName); !s)
        return Result<QList<DateKind>>::failure(s.error());
    QList<DateKind> kinds;
    kinds.reserve(formatIds.size());
    // Ids meet their codes only after the whole part is read, so the order of the two lists does
    // not matter. An id without an entry in numFmts is passed on with an empty code.
    for (const int id : formatIds)
        kinds << dateKindOfFormat(id, codes.value(id));
    return kinds;
}

} // namespace tvx::excel
