/*
 * Reads the rows and cells of one worksheet part into a Sheet. The outer loop tracks the current
 * row and the next free column, the inner one collects the stored text of a cell, and cellValue
 * turns that text into a typed value by the cell's type, the shared strings and the formats.
 * Positions count from 1 while parsing and from 0 in the Sheet. Any problem is raised on the
 * stream reader, so it reaches the caller with part and line, and the half-filled sheet is
 * discarded.
 */
#include "platform/excel/XlsxWorksheetPart.h"

#include "platform/excel/XlsxXml.h"

#include <QDate>
#include <QDateTime>
#include <QXmlStreamReader>

#include <optional>

namespace tvx::excel {

namespace {

constexpr int MaxRows = 1'048'576;
constexpr int MaxColumns = 16'384;

struct CellReference {
    int row = 0;    // from 1
    int column = 0; // from 1
};

// "B12" -> row 12, column 2; nothing for anything but a cell inside the sheet's limits.
std::optional<CellReference> parseReference(QStringView text)
{
    CellReference ref;
    qsizetype i = 0;
    // The letters are digits from 1 to 26 in base 26: "AB" gives 1 * 26 + 2 = 28, and "XFD" gives
    // 16384, the last column. A fourth letter is left for the row number, which then fails to
    // parse.
    for (; i < text.size() && i < 3 && text.at(i) >= u'A' && text.at(i) <= u'Z'; ++i)
        ref.column = ref.column * 26 + (text.at(i).unicode() - u'A' + 1);
    bool ok = false;
    ref.row = text.mid(i).toInt(&ok);
    // toInt would accept a sign, so "B+12" is refused by the digit test. That test must come after
    // !ok, which rules out an empty rest and so keeps at(i) in range.
    if (i == 0 || !ok || !text.at(i).isDigit() || ref.row < 1 || ref.row > MaxRows || ref.column > MaxColumns)
        return std::nullopt;
    return ref;
}

// What a cell holds; an invalid QVariant for an empty or error cell, an error text for a
// value that does not fit its type.
struct CellValue {
    QVariant value;
    QString problem;
};

CellValue numberValue(const QString &text, int styleIndex, const XlsxSharedParts &shared)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        return {{}, QStringLiteral("the number \"%1\" is not valid").arg(text)};
    // A workbook without formats still has cells of format 0, the default, and these are accepted.
    // Otherwise the index must exist: with 5 formats, index 5 is an error.
    if (styleIndex >= shared.cellFormats.size() && !(styleIndex == 0 && shared.cellFormats.isEmpty()))
        return {{}, QStringLiteral("a cell refers to the format %1, which is not there").arg(styleIndex)};
    const DateKind kind = styleIndex < shared.cellFormats.size() ? shared.cellFormats.at(styleIndex) : DateKind::None;
    const QVariant date = dateFromSerial(number, kind, shared.date1904);
    // The cell keeps its plain number when dateFromSerial gives no valid date for this format.
    return {date.isValid() ? date : QVariant(number), {}};
}

CellValue cellValue(QStringView type, const QString &text, bool hasText, int styleIndex, const XlsxSharedParts &shared)
{
    // hasText separates a cell without a value, such as one that only carries a format, from a
    // "str" cell whose stored text is empty and which yields an empty string.
    if (!hasText || type == u"e")
        return {};
    if (type.isEmpty() || type == u"n")
        return numberValue(text, styleIndex, shared);
    if (type == u"s") {
        bool ok = false;
        const int index = text.toInt(&ok);
        if (!ok || index < 0 || index >= shared.strings.size())
            return {{}, QStringLiteral("a cell refers to the shared string %1, which is not there").arg(text)};
        return {shared.strings.at(index), {}};
    }
    // Inline text was already decoded by readRichText. A second pass would damage it:
    // "_x005F_x000D_" decodes to the literal "_x000D_", which would then turn into a carriage
    // return.
    if (type == u"str" || type == u"inlineStr")
        return {type == u"str" ? decodeXmlEscapes(text) : text, {}};
    if (type == u"b") {
        if (text == u"1" || text == u"true" || text == u"0" || text == u"false")
            return {text == u"1" || text == u"true", {}};
        return {{}, QStringLiteral("the boolean \"%1\" is not valid").arg(text)};
    }
    if (type == u"d") {
        const QVariant date = text.contains(u'T') ? QVariant(QDateTime::fromString(text, Qt::ISODate))
                                                   : QVariant(QDate::fromString(text, Qt::ISODate));
        // A QDate converts to a QDateTime as well, so this one check covers both forms.
        if (!date.toDateTime().isValid())
            return {{}, QStringLiteral("the date \"%1\" is not valid").arg(text)};
        return {date, {}};
    }
    return {{}, QStringLiteral("the cell type \"%1\" is not known").arg(type)};
}

} // namespace

Result<Sheet> parseXlsxWorksheet(const QByteArray &bytes, const QString &partName, const QString &sheetName,
                                 const XlsxSharedParts &shared)
{
    QXmlStreamReader xml(bytes);
    Sheet sheet(sheetName);
    int row = 0;        // the current row, from 1; 0 before the first
    int nextColumn = 1; // where a cell without a reference goes
    while (nextXmlToken(xml)) {
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"row") {
            bool ok = true;
            // A row without a number follows the one before it, so the first such row is row 1.
            row = a.hasAttribute(QLatin1String("r")) ? a.value(QLatin1String("r")).toInt(&ok) : row + 1;
            if (!ok || row < 1 || row > MaxRows)
                xml.raiseError(QStringLiteral("a row number is not valid"));
            nextColumn = 1;
        } else if (xml.name() == u"c") {
            int column = nextColumn;
            if (a.hasAttribute(QLatin1String("r"))) {
                const auto ref = parseReference(a.value(QLatin1String("r")));
                // Before the first row element row is 0, which no reference can match, so a cell
                // outside a row is refused here too.
                if (!ref || ref->row != row) {
                    xml.raiseError(QStringLiteral("the cell reference \"%1\" is not valid in row %2")
                                       .arg(a.value(QLatin1String("r")).toString()).arg(row));
                    break;
                }
                column = ref->column;
            }
            // Catches cells without a reference: those before any row, and one that would follow
            // column 16384.
            if (row < 1 || column > MaxColumns) {
                xml.raiseError(QStringLiteral("a cell lies outside the sheet"));
                break;
            }
            // After a cell "C5" this is 4, so a following cell without a reference lands in column
            // D.
            nextColumn = column + 1;
            bool ok = true;
            const int styleIndex = a.hasAttribute(QLatin1String("s")) ? a.value(QLatin1String("s")).toInt(&ok) : 0;
            if (!ok || styleIndex < 0) {
                xml.raiseError(QStringLiteral("a cell format number is not valid"));
                break;
            }
            const QString type = a.value(QLatin1String("t")).toString();

            QString text;
            bool hasText = false;
            while (nextXmlToken(xml) && !(xml.isEndElement() && xml.name() == u"c")) {
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == u"v") {
                    text = xml.readElementText();
                    hasText = true;
                } else if (xml.name() == u"is") {
                    text = readRichText(xml);
                    hasText = true;
                } else {
                    // Skipping the whole element keeps the loop at the direct children of the
                    // cell, so a nested "v" or "is" is not taken for its value.
                    xml.skipCurrentElement(); // formula, extensions
                }
            }
            const CellValue value = cellValue(type, text, hasText, styleIndex, shared);
            if (!value.problem.isEmpty()) {
                xml.raiseError(value.problem);
                break;
            }
            sheet.setCell(row - 1, column - 1, value.value);
        }
    }
    if (Status s = xmlStatus(xml, partName); !s)
        return Result<Sheet>::failure(s.error());
    return sheet;
}

} // namespace tvx::excel
