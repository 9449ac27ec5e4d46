/*
 * Holds a quick scan as an in-memory data set and converts it to and from plain ScanRow values. A
 * code goes through ScanOfBarcode to become a row, AppendScanRow puts such a row into a list made
 * by EmptyScanList, ScanRowsOf reads the list back and ScanTotals sums those rows per barcode.
 * Only ScanOfBarcode uses the database.
 */
#include "backoffice/bills/rules/barcodes/ScanList.h"

#include "backoffice/bills/rules/barcodes/BarcodeLookup.h"
#include "platform/db/Scale.h"

#include <QHash>

namespace tvx::bills {

namespace {

// The order is binding: AppendScanRow pairs these names with its values by index, and ScanRowsOf
// fills the ScanRow members by the same index.
const QStringList TextFields{QStringLiteral("BarCode"), QStringLiteral("GoodsCode"), QStringLiteral("GoodsName"),
                             QStringLiteral("ColorName"), QStringLiteral("SizeName")};
const QString QuantityField = QStringLiteral("Quanity");

} // namespace

db::DataSet EmptyScanList()
{
    QList<db::FieldInfo> fields;
    for (const QString &name : TextFields)
        fields.append({name, QMetaType::QString});
    fields.append({QuantityField, QMetaType::Double});
    return db::DataSet(fields);
}

Status AppendScanRow(db::DataSet &list, const ScanRow &row)
{
    const QStringList values{row.BarCode, row.GoodsCode, row.GoodsName, row.ColorName, row.SizeName};
    // The loop stops at the first field that can not be set, and the half-filled row is then
    // cancelled so that it does not stay in the list.
    bool ok = list.append();
    for (int i = 0; ok && i < TextFields.size(); ++i)
        ok = list.setValue(TextFields[i], values[i]);
    if (!ok || !list.setValue(QuantityField, db::roundToScale(row.Quanity, 3))) {
        list.cancel();
        return Status::failure(QStringLiteral("The scan of %1 could not be listed.").arg(row.BarCode));
    }
    return list.post();
}

QList<ScanRow> ScanRowsOf(const db::DataSet &list)
{
    QList<ScanRow> rows;
    for (int r = 0; r < list.rowCount(); ++r) {
        rows.append({list.value(r, TextFields[0]).toString(), list.value(r, TextFields[1]).toString(),
                     list.value(r, TextFields[2]).toString(), list.value(r, TextFields[3]).toString(),
                     list.value(r, TextFields[4]).toString(), list.value(r, QuantityField).toDouble()});
    }
    return rows;
}

QList<BarcodeQty> ScanTotals(const QList<ScanRow> &rows)
{
    QList<BarcodeQty> totals;
    // Maps a barcode to its position in totals, which stays right as the list grows. Barcodes
    // differing only in letter case are counted apart.
    QHash<QString, qsizetype> at;
    for (const ScanRow &row : rows) {
        const auto found = at.constFind(row.BarCode);
        if (found == at.constEnd()) {
            at.insert(row.BarCode, totals.size());
            totals.append({row.BarCode, row.Quanity});
        } else {
            // Rounding after each addition keeps binary errors from piling up over many scans: 0.1
            // + 0.2 becomes 0.3.
            totals[*found].quantity = db::roundToScale(totals[*found].quantity + row.Quanity, 3);
        }
    }
    return totals;
}

Result<std::optional<ScanRow>> ScanOfBarcode(db::Connection &connection, const QString &code, double qty)
{
    const auto found = LookupBarcode(connection, code);
    if (!found)
        return Result<std::optional<ScanRow>>::failure(found.error());
    // An unknown barcode is a success without a value, so callers can tell it from a failed
    // lookup.
    if (found->isEmpty())
        return std::optional<ScanRow>();
    return std::optional<ScanRow>(ScanRow{code, found->text(QStringLiteral("GoodsCode")),
                                          found->text(QStringLiteral("GoodsName")),
                                          found->text(QStringLiteral("ColorName")),
                                          found->text(QStringLiteral("SizeName")), qty});
}

} // namespace tvx::bills
