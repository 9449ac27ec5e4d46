/*
 * Turns an operator's workbook into rows for the barcode grid. The columns are found by title, the
 * filled sheet rows are read into memory, and each is then matched against the goods' own colour
 * and size groups in the database. Matches are collected in a separate data set that replaces the
 * grid in the last step, so an error at an earlier point leaves the grid alone.
 */
#include "backoffice/masterdata/rules/BarcodeImport.h"

#include "platform/db/Connection.h"
#include "platform/excel/Workbook.h"

#include <QFileInfo>

#include <cmath>

namespace tvx::masterdata {

namespace {

// Codes typed as numbers come back as doubles: 100 is "100", not "100.0".
QString cellText(const QVariant &cell)
{
    if (cell.metaType().id() == QMetaType::Double) {
        const double v = cell.toDouble();
        // A barcode typed as a number, such as 6901234567892, takes this path and keeps its
        // digits. From 1e15 up the number falls to the line below, where 15 significant digits
        // lead to exponent form.
        if (std::isfinite(v) && v == std::trunc(v) && std::abs(v) < 1e15)
            return QString::number(qint64(v));
        return QString::number(v, 'g', 15);
    }
    // Text cells keep their leading zeros: "0012" stays "0012", while a numeric cell gives "12". A
    // cell of blanks becomes empty and so fails the filled-cell test of the import.
    return cell.toString().trimmed();
}

struct SheetRow {
    QString code, name, colorCode, color, sizeCode, size, barcode;
};

// Positions of the titles in the sheet, negative for a missing one. The fields are all int, so the
// initialiser in ImportBarcodeSheet must keep this order: a swap would still compile and read the
// wrong column.
struct Columns {
    int code, name, colorCode, color, sizeCode, size, barcode;
};

// An optional column that is missing reads as empty text instead of being asked for at a negative
// position.
QString valueOf(const excel::Sheet &sheet, int record, int column)
{
    return column < 0 ? QString() : cellText(sheet.value(record, column));
}

} // namespace

Result<int> ImportBarcodeSheet(db::Connection &connection, const QString &fileName, db::DataSet &grid)
{
    auto book = excel::Workbook::open(fileName);
    if (!book)
        return Result<int>::failure(book.error());
    const excel::Sheet &sheet = book->sheet(0);
    const Columns col{sheet.columnIndex(QStringLiteral("Code")),      sheet.columnIndex(QStringLiteral("Name")),
                      sheet.columnIndex(QStringLiteral("Color Code")), sheet.columnIndex(QStringLiteral("Color")),
                      sheet.columnIndex(QStringLiteral("Size Code")),  sheet.columnIndex(QStringLiteral("Size")),
                      sheet.columnIndex(QStringLiteral("BarCode"))};
    // The missing titles are gathered before refusing, so the operator sees them together in one
    // message. Name, Color Code and Size Code are not tested because a row can do without them.
    QStringList missing;
    if (col.code < 0) missing << QStringLiteral("Code");
    if (col.color < 0) missing << QStringLiteral("Color");
    if (col.size < 0) missing << QStringLiteral("Size");
    if (col.barcode < 0) missing << QStringLiteral("BarCode");
    if (!missing.isEmpty())
        return Result<int>::failure(QStringLiteral("The first sheet of %1 has no column %2; nothing was imported.")
                                        .arg(QFileInfo(fileName).fileName(), missing.join(QStringLiteral(", "))));

    QList<SheetRow> sheetRows;
    for (int r = 0; r < sheet.recordCount(); ++r) {
        SheetRow row{valueOf(sheet, r, col.code),     valueOf(sheet, r, col.name), valueOf(sheet, r, col.colorCode),
                     valueOf(sheet, r, col.color),    valueOf(sheet, r, col.sizeCode), valueOf(sheet, r, col.size),
                     valueOf(sheet, r, col.barcode)};
        if (!row.code.isEmpty() && !row.color.isEmpty() && !row.size.isEmpty() && !row.barcode.isEmpty())
            sheetRows.append(row);
    }

    // The join through JBCGroupDetail limits the match to colours in the goods' own group. The
    // caller uses the first row, so when two colours of the group share a name the ORDER BY makes
    // the lower ColorNo win.
    const QString colorSql = QStringLiteral(
        "SELECT g.GoodsNo, g.CSOptions, g.CGroupNo, g.SGroupNo, c.ColorNo FROM JBGoods g "
        "JOIN JBCGroupDetail d ON d.CGroupNo = g.CGroupNo JOIN JBColor c ON c.ColorNo = d.ColorNo "
        "WHERE g.GoodsCode = :Code AND c.ColorName = :Color ORDER BY c.ColorNo");
    // The size is found the same way through the size group; the goods' own fields are taken from
    // the colour query, so this one returns just the key.
    const QString sizeSql = QStringLiteral(
        "SELECT s.SizeNo FROM JBGoods g JOIN JBSGroupDetail d ON d.SGroupNo = g.SGroupNo "
        "JOIN JBSize s ON s.SizeNo = d.SizeNo WHERE g.GoodsCode = :Code AND s.SizeName = :Size ORDER BY s.SizeNo");
    // The rows are gathered apart from the grid, without its change handlers, and replace
    // the grid's rows only once every sheet row was read.
    db::DataSet taken(grid);
    // The copy was made for the grid's fields; its rows must go, or the old ones would be counted
    // and kept beside the imported ones.
    taken.clear();
    taken.beforePost = nullptr;
    taken.afterPost = nullptr;
    taken.afterInsert = nullptr;
    taken.onFieldChange = nullptr;
    for (const SheetRow &row : sheetRows) {
        auto color = connection.query(colorSql, {{QStringLiteral("Code"), row.code}, {QStringLiteral("Color"), row.color}});
        if (!color)
            return Result<int>::failure(color.error());
        auto size = connection.query(sizeSql, {{QStringLiteral("Code"), row.code}, {QStringLiteral("Size"), row.size}});
        if (!size)
            return Result<int>::failure(size.error());
        // A row whose goods, colour or size has no match is dropped without a message, and just
        // the returned number shows it: 10 filled rows with 2 unmatched give 8.
        if (color->isEmpty() || size->isEmpty())
            continue;
        taken.append();
        // Keys, options and group numbers come from the database, while codes, names and the
        // barcode are the sheet's own texts. A sheet without a Name column therefore gives rows
        // with an empty GoodsName.
        taken.setValue(QStringLiteral("GoodsNo"), color->value(0, QStringLiteral("GoodsNo")));
        taken.setValue(QStringLiteral("GoodsCode"), row.code);
        taken.setValue(QStringLiteral("GoodsName"), row.name);
        taken.setValue(QStringLiteral("CSOptions"), color->value(0, QStringLiteral("CSOptions")));
        taken.setValue(QStringLiteral("CGroupNo"), color->value(0, QStringLiteral("CGroupNo")));
        taken.setValue(QStringLiteral("SGroupNo"), color->value(0, QStringLiteral("SGroupNo")));
        taken.setValue(QStringLiteral("ColorNo"), color->value(0, QStringLiteral("ColorNo")));
        taken.setValue(QStringLiteral("ColorCode"), row.colorCode);
        taken.setValue(QStringLiteral("ColorName"), row.color);
        taken.setValue(QStringLiteral("SizeNo"), size->value(0, QStringLiteral("SizeNo")));
        taken.setValue(QStringLiteral("SizeCode"), row.sizeCode);
        taken.setValue(QStringLiteral("SizeName"), row.size);
        taken.setValue(QStringLiteral("BarCode"), row.barcode);
        if (auto posted = taken.post(); !posted)
            return Result<int>::failure(posted.error());
    }
    const int count = taken.rowCount();
    // No return with a failure lies after this point, which is what keeps the grid unchanged on a
    // refused import.
    grid = taken;
    return count;
}

} // namespace tvx::masterdata
