/*
 * Turns a worksheet of either bill layout into goods rows, quantity cells and messages for the
 * lines it could not read. ReadImportSheet checks the layout's columns first, looks up their
 * positions once and then walks the records, while the helpers above it read single cells as text
 * or as numbers. A missing column refuses the whole sheet, but an unreadable quantity costs only
 * its own record, which then adds a message and nothing else.
 */
#include "backoffice/bills/rules/barcodes/ImportSheet.h"

#include "platform/excel/Sheet.h"

namespace tvx::bills {

namespace {

const QString SizePrefix = QStringLiteral("Size");
// "Size XL": the size name follows the prefix and one separator.
constexpr int SizeNameStart = 5;

QString cellText(const excel::Sheet &sheet, int record, int column)
{
    // columnIndex answers a negative number for a column the sheet lacks; such a cell reads as
    // empty text.
    if (column < 0)
        return QString();
    const QVariant value = sheet.value(record, column);
    // A code typed as a number arrives as a double. Fifteen significant digits keep 1234567 as
    // "1234567", where the default six would give "1.23457e+06".
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString().trimmed();
}

// A quantity cell: empty is 0; text must read as a number.
Result<double> cellQuantity(const excel::Sheet &sheet, int record, int column)
{
    const QVariant value = sheet.value(record, column);
    if (!value.isValid() || value.isNull())
        return 0.0;
    if (value.typeId() == QMetaType::Double)
        return value.toDouble();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        return Result<double>::failure(
            QStringLiteral("\"%1\" in the column %2 is not a quantity.").arg(text, sheet.columnNames().value(column)));
    return number;
}

bool skipped(const QString &code) { return code.isEmpty() || code.compare(QLatin1String("Total"), Qt::CaseInsensitive) == 0; }

QString orSystem(const QString &name, const char *system) { return name.isEmpty() ? QString::fromLatin1(system) : name; }

} // namespace

Result<ImportedSheet> ReadImportSheet(const excel::Sheet &sheet, SheetLayout layout)
{
    // The unit column must stay third in both lists: it is looked up below as required[2], because
    // its spelling differs between the layouts.
    const QStringList required = layout == SheetLayout::SizeAcross
                                     ? QStringList{"Code", "Name", "Basicunit", "Price", "Color"}
                                     : QStringList{"Code", "Name", "BasicUnit", "Color", "Size", "Quantity"};
    for (const QString &column : required) {
        if (sheet.columnIndex(column) < 0)
            return Result<ImportedSheet>::failure(
                QStringLiteral("The sheet %1 is not of the chosen layout: it has no column \"%2\".")
                    .arg(sheet.name(), column));
    }
    const int code = sheet.columnIndex(QStringLiteral("Code"));
    const int name = sheet.columnIndex(QStringLiteral("Name"));
    const int unit = sheet.columnIndex(required[2]);
    const int color = sheet.columnIndex(QStringLiteral("Color"));

    ImportedSheet read;
    // Quantity columns of the size-across sheet with their size names.
    QList<QPair<int, QString>> quantityColumns;
    if (layout == SheetLayout::SizeAcross) {
        const QStringList names = sheet.columnNames();
        for (int c = 0; c < names.size(); ++c) {
            if (names[c].compare(QLatin1String(NonSizeName), Qt::CaseInsensitive) == 0) {
                // The "Non-Size" column gives quantities but is not entered in sizeColumns, which
                // holds only the names taken from "Size ..." headers.
                quantityColumns.append({c, QString::fromLatin1(NonSizeName)});
            } else if (names[c].startsWith(SizePrefix, Qt::CaseInsensitive) && names[c].size() > SizeNameStart) {
                // "Size XL" has seven characters, so cutting at 5 leaves "XL". A bare "Size" is
                // not longer than 5 and never becomes a quantity column.
                const QString size = names[c].mid(SizeNameStart).trimmed();
                quantityColumns.append({c, size});
                read.sizeColumns << size;
            }
        }
    }
    const int size = sheet.columnIndex(QStringLiteral("Size"));
    const int quantity = sheet.columnIndex(QStringLiteral("Quantity"));

    for (int r = 0; r < sheet.recordCount(); ++r) {
        const int line = r + 2;
        const ImportGoodsRow row{line, cellText(sheet, r, code), cellText(sheet, r, name), cellText(sheet, r, unit),
                                 orSystem(cellText(sheet, r, color), NonColorName)};
        if (skipped(row.goodsCode))
            continue;
        // Cells are collected per record and handed over only after all its quantities were read,
        // so a bad third column also drops the two good ones before it.
        QList<ImportCell> cells;
        QString bad;
        if (layout == SheetLayout::SizeAcross) {
            for (const auto &[column, sizeName] : quantityColumns) {
                const auto qty = cellQuantity(sheet, r, column);
                if (!qty) {
                    bad = qty.error();
                    break;
                }
                // A row whose quantities are all 0 gives no cell, yet it still goes into
                // goodsRows.
                if (*qty != 0)
                    cells.append({line, row.goodsCode, row.colorName, sizeName, *qty});
            }
        } else {
            const auto qty = cellQuantity(sheet, r, quantity);
            if (!qty)
                bad = qty.error();
            else
                cells.append({line, row.goodsCode, row.colorName, orSystem(cellText(sheet, r, size), NonSizeName), *qty});
        }
        if (!bad.isEmpty()) {
            read.badLines << QStringLiteral("Line %1: %2").arg(line).arg(bad);
            continue;
        }
        read.goodsRows.append(row);
        read.cells.append(cells);
    }
    return read;
}

} // namespace tvx::bills
