/*
 * Changes the stored money amounts of parties, settlement accounts and bills when a document is
 * posted or taken back. Where a function has an add flag, signedAmount turns it into a sign, and
 * addToRow then adds the signed value to the column within one UPDATE. Payment lines are first
 * read and checked, then sorted, and only then written bill by bill through addPaid.
 * SetBillPayAmount stands apart: it overwrites the paid amount instead of adding to it. Nothing
 * here commits, so the caller's transaction decides whether the changes last.
 */
#include "backoffice/posting/BalanceUpdates.h"

#include "backoffice/posting/StockLocks.h"
#include "backoffice/posting/LineValues.h"
#include "platform/db/Connection.h"
#include "platform/db/Scale.h"

#include <QStringList>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace tvx::posting {

namespace {

// An amount of 100.5 gives 100.5 when added and -100.5 when taken back, so posting and undoing can
// share one path.
double signedAmount(double amount, bool add) { return db::roundToScale(add ? amount : -amount, db::AmountScale); }

// Adds each value to its column of the row of `table` whose `keyColumn` is `key`. The names
// come from this library, never from input.
Status addToRow(db::Connection &connection, const QString &table, const QString &keyColumn, const QString &key,
                const std::vector<std::pair<QString, double>> &additions, const QString &missingText)
{
    QStringList sets;
    db::Params params{{QStringLiteral("RowKey"), key}};
    for (const auto &[column, value] : additions) {
        // The arg() call fills every %1 with the column name, which thus also names the parameter;
        // a column may appear only once in the list. The database does the addition on its current
        // value, so no amount read earlier can overwrite a newer one. A null column counts as 0:
        // null plus 12.5 is stored as 12.5.
        sets << QStringLiteral("%1 = ROUND(COALESCE(%1, 0) + CAST(:%1 AS DECIMAL(18,4)), 4)").arg(column);
        params.set(column, db::roundToScale(value, db::AmountScale));
    }
    const auto updated = connection.execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :RowKey").arg(table, sets.join(QStringLiteral(", ")), keyColumn),
        params);
    if (!updated)
        return Status::failure(updated.error());
    // An UPDATE that finds no row is not an error to the database. Without this test an amount for
    // an unknown key would vanish silently.
    if (*updated == 0)
        return Status::failure(missingText);
    return {};
}

// The amounts arrive already signed, as there is no add flag here: a payment taken back comes in
// as negative values.
Status addPaid(db::Connection &connection, const QString &table, const QString &billNo, double payAmount,
               double adjustAmount)
{
    if (Status st = requireTransaction(connection, QStringLiteral("The paid amount of a bill")); !st)
        return st;
    return addToRow(connection, table, QStringLiteral("OrderNo"), billNo,
                    {{QStringLiteral("PayAmount"), payAmount}, {QStringLiteral("AdjustAmount"), adjustAmount}},
                    QStringLiteral("The bill %1 to be paid does not exist in %2.").arg(billNo, table));
}

// Nothing is written until all lines have been read, so an invalid line fails the call before it
// has changed a bill.
Status postPayLines(db::Connection &connection, TradeSide side, const db::DataSet &payLines, bool add)
{
    if (Status st = requireTransaction(connection, QStringLiteral("The posting of payment lines")); !st)
        return st;
    const TradeTables &t = tradeTables(side);
    // (table, bill, paid, adjusted), sorted before writing for the fixed lock order.
    std::vector<std::tuple<QString, QString, double, double>> moves;
    for (int row = 0; row < payLines.rowCount(); ++row) {
        const QString type = payLines.value(row, QStringLiteral("TableType")).toString();
        // Text that is not a number, or an empty one, becomes 0 and is refused below along with
        // other unknown types.
        const int tableType = type.toInt();
        if (tableType != 1 && tableType != 2)
            return Status::failure(QStringLiteral("Payment line %1 names neither a stock bill nor an expense bill "
                                                  "(bill type \"%2\").")
                                       .arg(payLines.value(row, QStringLiteral("SerialNo")).toString(), type));
        const auto paid = lineNumber(payLines, row, QStringLiteral("NowCollated"));
        if (!paid)
            return Status::failure(paid.error());
        const auto adjusted = lineNumber(payLines, row, QStringLiteral("Adjust"));
        if (!adjusted)
            return Status::failure(adjusted.error());
        // With add false, a line of type 1 with NowCollated 80 and Adjust 5 becomes a move of -80
        // and -5 on the side's stock bill; type 2 would aim at its expense bill.
        moves.emplace_back(tableType == 1 ? t.stockBill : t.expenseBill,
                           payLines.value(row, QStringLiteral("PayOrderNo")).toString(),
                           signedAmount(*paid, add), signedAmount(*adjusted, add));
    }
    // Tuples sort by table first, then by bill. Two postings that both touch bills A and B
    // therefore update A first, whatever their line order, and neither holds B while waiting for
    // A. Several lines for one bill stay separate moves and add up in the row.
    std::sort(moves.begin(), moves.end());
    for (const auto &[table, billNo, paid, adjusted] : moves)
        if (Status st = addPaid(connection, table, billNo, paid, adjusted); !st)
            return st;
    return {};
}

} // namespace

// Shared by suppliers and clients; the side picks the table, its key and the wording of the error.
Status UpdatePartyBalance(db::Connection &connection, TradeSide side, const QString &partyNo, int advance,
                          double amount, bool add)
{
    if (Status st = requireTransaction(connection, QStringLiteral("The balance of a party")); !st)
        return st;
    const TradeTables &t = tradeTables(side);
    // Any advance other than 0 books to the prepayment column; 0 books to what the side calls
    // payable. One call changes only one of the two.
    const QString column = advance != 0 ? QStringLiteral("AdvanceAmount") : t.payable;
    const QString missing = side == TradeSide::Purchase ? QStringLiteral("The supplier \"%1\" does not exist.")
                                                        : QStringLiteral("The client \"%1\" does not exist.");
    return addToRow(connection, t.party, t.partyKey, partyNo, {{column, signedAmount(amount, add)}},
                    missing.arg(partyNo));
}

Status UpdateSupplierBalance(db::Connection &connection, const QString &supplierNo, int advance, double amount,
                             bool add)
{
    return UpdatePartyBalance(connection, TradeSide::Purchase, supplierNo, advance, amount, add);
}

Status UpdateClientBalance(db::Connection &connection, const QString &clientNo, int advance, double amount, bool add)
{
    return UpdatePartyBalance(connection, TradeSide::Sales, clientNo, advance, amount, add);
}

// Here add comes before amount, the reverse of the party functions. Since bool and double convert
// into each other, swapped arguments would compile without an error.
Status UpdateAccountAmount(db::Connection &connection, const QString &accSubjectNo, bool add, double amount)
{
    if (Status st = requireTransaction(connection, QStringLiteral("The balance of a settlement account")); !st)
        return st;
    return addToRow(connection, QStringLiteral("JBAccountDetail"), QStringLiteral("AccSubjectNo"), accSubjectNo,
                    {{QStringLiteral("Amount"), signedAmount(amount, add)}},
                    QStringLiteral("The settlement account \"%1\" does not exist.").arg(accSubjectNo));
}

// Adds to what is already paid. To undo a payment the caller passes both amounts negated.
Status AddCKJHCheckPaid(db::Connection &connection, const QString &billNo, double payAmount, double adjustAmount)
{
    return addPaid(connection, QStringLiteral("CKJHCheck"), billNo, payAmount, adjustAmount);
}

Status AddCKXSCheckPaid(db::Connection &connection, const QString &billNo, double payAmount, double adjustAmount)
{
    return addPaid(connection, QStringLiteral("CKXSCheck"), billNo, payAmount, adjustAmount);
}

// Purchase payments settle the purchase side's stock and expense bills; PostXSReceiveLines does
// the same for sales. Calling it again with the same lines and add reversed takes the amounts off
// again.
Status PostJHPayLines(db::Connection &connection, const db::DataSet &payLines, bool add)
{
    return postPayLines(connection, TradeSide::Purchase, payLines, add);
}

Status PostXSReceiveLines(db::Connection &connection, const db::DataSet &receiveLines, bool add)
{
    return postPayLines(connection, TradeSide::Sales, receiveLines, add);
}

// Sets the paid amount whatever stood there before, so repeating the call gives the same result.
// With add false an amount of 50 is stored as -50, not taken off the old value.
Status SetBillPayAmount(db::Connection &connection, const QString &table, const QString &billNo, double amount,
                        bool add)
{
    if (Status st = requireTransaction(connection, QStringLiteral("The paid amount of a bill")); !st)
        return st;
    // A table name cannot be bound as a parameter and becomes part of the SQL text, so only these
    // four names are accepted.
    const QStringList paidBills{QStringLiteral("CKJHCheck"), QStringLiteral("CKXSCheck"), QStringLiteral("JHExpense"),
                                QStringLiteral("XSExpense")};
    // Letter case is ignored in the comparison, but the statement uses the spelling from the list:
    // "ckjhcheck" updates CKJHCheck.
    const auto known = std::find_if(paidBills.begin(), paidBills.end(),
                                    [&](const QString &n) { return n.compare(table, Qt::CaseInsensitive) == 0; });
    if (known == paidBills.end())
        return Status::failure(QStringLiteral("%1 is not a bill that is paid.").arg(table));
    // AdjustAmount goes back to 0 in the same statement, so no adjustment from an earlier payment
    // remains beside the new paid amount.
    const auto updated = connection.execute(
        QStringLiteral(
            "UPDATE %1 SET PayAmount = CAST(:PayAmount AS DECIMAL(18,4)), AdjustAmount = 0 WHERE OrderNo = :OrderNo")
            .arg(*known),
        {{QStringLiteral("PayAmount"), signedAmount(amount, add)}, {QStringLiteral("OrderNo"), billNo}});
    if (!updated)
        return Status::failure(updated.error());
    if (*updated == 0)
        return Status::failure(QStringLiteral("The bill %1 to be paid does not exist in %2.").arg(billNo, *known));
    return {};
}

} // namespace tvx::posting
