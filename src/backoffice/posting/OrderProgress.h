#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::posting {

// The executed quantities of orders: received (purchase, JXFlag 0), returned to the supplier
// (purchase return, 1), delivered (sale, 2) and taken back (sales return, 3), per order line
// and per colour/size row of the line. Progress works on magnitudes: adding moves |q| on,
// taking off moves |q| back, so red copies that carry negated quantities undo with the same
// call as their source. An order is finished (FinishFlag 1) when every line has
// |executed| >= |Quantity|.
struct OrderTables {
    QString header;
    QString lines;
    QString colorSizes;
    QString executed; // the progress column of lines and colour/size rows
};

Result<OrderTables> orderTables(int jxFlag);

Status moveLineProgress(db::Connection &connection, const OrderTables &tables, const QString &orderNo, int serialNo,
                        double quantity, bool add);
Status moveColorSizeProgress(db::Connection &connection, const OrderTables &tables, const QString &orderNo,
                             int serialNo, const QString &colorNo, const QString &sizeNo, double quantity, bool add);
Status refreshFinishFlag(db::Connection &connection, const OrderTables &tables, const QString &orderNo);

// P_UpdateJXOrderFinishi: OrderNo, SerialNo, Quantity, AddFlag (1 add, 0 take off), JXFlag.
Result<db::Params> updateJXOrderFinishi(db::Connection &connection, const db::Params &params);
// P_UpdateJXOrderCS: OrderNo, SerialNo, ColorNo, SizeNo, Quantity, AddFlag, JXFlag.
Result<db::Params> updateJXOrderCS(db::Connection &connection, const db::Params &params);

// Which order line a bill line moves: 1 the order line it was taken from (RelatedOrderNo,
// OrderSerialNo), 2 its own (the lines of an order or a return order).
enum class OrderLineKind { Related = 1, Own = 2 };

// The progress of every line of `lines` (each with its colour/size rows of `colorSizes`,
// matched on OrderNo and SerialNo) on the order lines they name. Lines of kind Related
// without an order are skipped.
Status updateJXOrderFinish(db::Connection &connection, const db::DataSet &lines, const db::DataSet &colorSizes,
                           bool add, int jxFlag, OrderLineKind kind);

} // namespace tvx::posting
