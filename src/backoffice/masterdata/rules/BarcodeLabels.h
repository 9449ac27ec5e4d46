#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// The list of barcode labels: rows with GoodsCode, GoodsName, BRefPrice, SRefPrice,
// BarCode, ColorName, SizeName, Num (labels wanted), GoodsTypeName and PL (type name and
// material, filled for a list taken from a bill).

// An empty list with the list's fields.
db::DataSet EmptyLabelList();

// Appends one row per barcode of the goods, one label each.
Status AppendGoodsLabels(db::Connection &connection, const QString &goodsNo, db::DataSet &list);

// The labels of a bill's colour/size lines: each line joined to its detail line (the goods)
// and to every barcode of that goods, colour and size, with the line's quantity as the
// number of labels; a line without barcode gives a row with its quantity only. The two
// tables are bill tables named by the bill window ("CKJHCheckDetail", "CKJHCheckDetailCS").
Result<db::DataSet> BillLabels(db::Connection &connection, const QString &detailTable, const QString &csTable,
                               const QString &orderNo);

// One row per label: each row Num times with Num 1; rows with Num 0 or less give none.
db::DataSet LabelCopies(const db::DataSet &list);

// The copies with the columns and titles of the label worksheet: "Bar Code", "Goods Code",
// "Goods Name", "Color", "Size", "Purchase price", "Selling Price".
db::DataSet LabelSheetRows(const db::DataSet &list);

// The sum of Num over every row, rows with 0 or less included.
int LabelTotal(const db::DataSet &list);

// The files of outside label software in `folder`: Style.txt (goods code), Price.txt (selling
// price), Color.txt, Size.txt and BarCode.txt, one line per label, line n of each file
// belonging to the same label; CR LF line ends, texts in the legacy code page, existing
// files replaced. A file that cannot be written stops with its error; files written before
// stay.
Status WriteLabelTextFiles(const QString &folder, const db::DataSet &list, const QString &codePage = QStringLiteral("GBK"));

} // namespace tvx::masterdata
