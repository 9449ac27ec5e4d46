#pragma once

#include "backoffice/bills/rules/barcodes/ScanFiles.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QList>
#include <QString>

#include <optional>

namespace tvx::db {
class Connection;
}

namespace tvx::bills {

// The list of a quick scan, one row per scan (the same barcode scanned twice gives two rows),
// kept in memory by the dialog that collects it: BarCode, GoodsCode, GoodsName, ColorName,
// SizeName and Quanity.
db::DataSet EmptyScanList();
Status AppendScanRow(db::DataSet &list, const ScanRow &row);
QList<ScanRow> ScanRowsOf(const db::DataSet &list);

// One row per barcode, in the order each was first scanned, with the sum of its quantities.
QList<BarcodeQty> ScanTotals(const QList<ScanRow> &rows);

// The list row of a scan of `code` (already cut): the barcode's goods, colour and size; nothing
// when no active goods has it.
Result<std::optional<ScanRow>> ScanOfBarcode(db::Connection &connection, const QString &code, double qty);

} // namespace tvx::bills
