#pragma once

#include "backoffice/posting/TradeSide.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::posting {

// The bill a follow-up is made from: its side, its stored table (an order, a return order, a
// stock or an expense bill) and the calling window's header data set, read at its current row.
struct SourceBill {
    TradeSide side;
    QString table;
    const db::DataSet &header;
};

// Follow-up bills are written straight into their tables as audited rows (CheckFlag 1, the
// given operator, the server's date without time of day), linked to their source by
// BillOrderNo, inside the caller's transaction; the caller takes their numbers, writes them
// back into the source and posts them. Each creator first makes sure that the source bill, its
// party, warehouse and goods are still stored, so a bill deleted by another operator meanwhile
// fails the whole operation with a message instead of posting half of it. A red source (red
// flag and negated amounts) gives a red follow-up.

// The stock bill's header: the source's date, party, warehouse, department, handler, operator,
// amounts, settlement account and red stamps; InOutTypeNo 2 when the source is a return order,
// else 1; CollateType 1 when the source settles stock and money at once (SettleTypeFlag 3).
Status InsertStockBill(db::Connection &connection, const SourceBill &source, const QString &billNo,
                       const QString &memo, const QString &checkMan);

// The stock bill's lines from the source's goods lines (same serial numbers, each linked to its
// source line by RelatedOrderNo and OrderSerialNo) with their colour/size rows, then the header
// totals from the stored lines. Purchase orders value the lines at their price; purchase return
// orders and every sales source at the goods' current cost price. A settled-at-once bill is paid
// in full, so its PatchAmount is its Amount; otherwise PatchAmount is 0.
Status InsertStockBillLines(db::Connection &connection, const SourceBill &source, const db::DataSet &lines,
                            db::DataSet &colorSizes, const QString &billNo);

// The colour/size rows of one line: the rows of colorSizes with the source line's number and
// serial number, renumbered to the new bill and line. The filter this sets on colorSizes is gone
// again afterwards, also after a failure.
Status InsertStockBillCS(db::Connection &connection, TradeSide side, const QString &sourceOrderNo,
                         const QString &billNo, int sourceSerialNo, int newSerialNo, db::DataSet &colorSizes);

// The payment (purchase) or receipt (sales) bill's header: PayType 2 (advance) takes the
// source's PreAmount, any other type its Amount; negated when positive is false.
Status InsertPayBill(db::Connection &connection, const SourceBill &source, const QString &billNo,
                     const QString &memo, int payType, bool positive, const QString &checkMan);

// Its one line, settling the bill payOrderNo (a stock bill, or the expense bill it is made
// from) with the source's Amount (negated when positive is false) and no adjustment.
Status InsertPayBillLine(db::Connection &connection, const SourceBill &source, const QString &billNo,
                         const QString &payOrderNo, const QString &memo, bool positive);

} // namespace tvx::posting
