#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"
#include "platform/grid/GridColumn.h"

#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

// The grid columns of a data-dictionary key are its XTSqlField rows. Grids show the
// user-defined caption, width and visibility; the designer's values only fill them when
// they are empty and restore them on request. Every change of the rows is the system
// administrator's: the rows are shared by all operators of the account book.

inline constexpr const char *OnlyAdminText = "Only system administrator can use this function!";

// One grid column per XTSqlField row, in the rows' order: field SqFieldName, caption
// CClientName, width ClientWidth (below 1 or null shows 90 wide), read-only ReadFlag,
// visible ClientVisibleFlag, tag SerialNo; a yes/no field ("...Flag", but for the few that
// number a kind or direction) shows as a check box. A row whose user caption or visibility was never
// filled shows the designer's. A width that is none or the designer's FieldWidth is only the
// least: the grid widens the column to its caption and first rows.
QList<grid::GridColumn> GridColumnsFromFields(const db::DataSet &fields);

// Stores a grid's layout ("Save interface"): the columns as the grid shows them, in display
// order, become the key's rows numbered 1, 2, ... with the widths the grid shows; every
// other value of a row is kept, found through the column's tag. Rows no column stands for
// follow in their old order, so nothing of the dictionary is lost. One transaction.
// Refused with OnlyAdminText for anyone but the system administrator (a hint to the window,
// every other refusal is an error); a key without rows is refused with "Cannot find the DD
// of this module!". Gives the columns with their new tags, so a
// second save in the same grid matches each column with its own row again.
Result<QList<grid::GridColumn>> SaveGridColumns(db::Connection &connection, const LoginContext &login,
                                                const QString &dataNo, const QList<grid::GridColumn> &shown);

// A key of the column-settings tree: the XTSqlData rows that operators' columns may be set
// for (ClientUseFlag 1), each under the row whose Name its DataType names ("0": the top).
struct ColumnModule {
    QString dataNo;
    QString name;
    QString dataType;
    int depth = 0;  // 0 at the top
};

// The whole tree in pre-order, children ordered by DataNo.
Result<QList<ColumnModule>> LoadColumnModules(db::Connection &connection);

// Fills the empty user columns of one key from the designer's: caption where it is null or
// empty, width where it is null or 0, visibility where it is null. Other keys are untouched.
Status FillEmptyUserColumns(db::Connection &connection, const QString &dataNo);

// The key's rows that operators may set (the key's ClientUseFlag is 1 and the row's FixFlag
// is 0), ordered by SerialNo, for editing; written back with SaveUserColumns.
Result<db::DataSet> OpenUserColumns(db::Connection &connection, const QString &dataNo);
Status SaveUserColumns(db::Connection &connection, db::DataSet &columns);

// Puts the designer's caption, width and visibility back into every row of the key.
Status RestoreDefaultColumns(db::Connection &connection, const QString &dataNo);

} // namespace tvx::frame
