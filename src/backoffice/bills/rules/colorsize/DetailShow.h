#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"
#include "platform/grid/GridColumn.h"

#include <QHash>
#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
}
namespace tvx::frame {
struct LoginContext;
}

namespace tvx::bills {

// How the detail grid shows the lines: as they are, or each line followed by its colours
// (sizes) with one column per size (colour) of the line.
enum class CSDisplayMode { Summary = 0, SizeAcross = 1, ColorAcross = 2 };

// Names of colours and sizes by their numbers (upper case).
struct CSNames {
    QHash<QString, QString> colors;
    QHash<QString, QString> sizes;
};
Result<CSNames> ReadCSNames(db::Connection &connection);

// The largest number of distinct sizes (size across) or colours (colour across) of one line.
int CountLineColorSizes(const db::DataSet &lines, const db::DataSet &colorSizes, CSDisplayMode mode);

// The empty display data set's statement: every column of the detail table, the goods'
// GoodsCode, GoodsName and BaseUnit, the text columns F1..Fn and CSName. Empty for a table
// name that is no plain identifier.
QString BuildDetailShowSQL(const QString &detailTable, int count);

// Fills the (empty) display over the lines with goods: per line a copy of the line whose
// F1..Fn name its sizes (colours) in ascending number, one row per colour (size) with CSName
// and the quantities under their sizes (colours), and a spacer row with OrderNo, SerialNo
// and GoodsNo. Sizes and colours are told apart by number, so two of one name stay apart.
Status FillDetailShow(db::DataSet &show, const db::DataSet &lines, const db::DataSet &colorSizes, CSDisplayMode mode,
                      const CSNames &names);

// Opens and fills the display of a bill's lines; cost columns are masked for an operator
// without the cost right.
Result<db::DataSet> OpenDetailShow(db::Connection &connection, const frame::LoginContext &login,
                                   const QString &detailTable, const db::DataSet &lines, const db::DataSet &colorSizes,
                                   CSDisplayMode mode);

// Whether a colour/size view hides `field`: a cost column (CKPrice, CKAmount) for an
// operator without the cost right.
Result<bool> IsCostFieldMasked(db::Connection &connection, const frame::LoginContext &login, const QString &field);

// The display's grid columns from the line columns: before the Quantity column a CSName
// column and the columns F1..Fn under one common title; every column read-only. Without a
// Quantity column no colour or size column is shown.
QList<grid::GridColumn> DetailShowColumns(const QList<grid::GridColumn> &lineColumns, int count, CSDisplayMode mode);

} // namespace tvx::bills
