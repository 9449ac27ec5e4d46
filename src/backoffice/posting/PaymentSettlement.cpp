/*
 * Settles a stock bill at the moment of its audit by generating a payment bill for it, and takes
 * that settlement apart again. Settling raises the paid amount, links the two bills, writes the
 * payment bill with one line and moves the money account. The undo follows the link back, checks
 * that the payment bill may go, and reverses those steps. Both insist on the caller's transaction,
 * because a failure halfway would leave the bills, the link and the account disagreeing. The last
 * function tells whether a bill has been paid in some other way as well.
 */
#include "backoffice/posting/PaymentSettlement.h"

#include "backoffice/posting/BalanceUpdates.h"
#include "backoffice/posting/StockLocks.h"
#include "backoffice/posting/FollowUpBills.h"
#include "platform/db/Connection.h"

namespace tvx::posting {

namespace {

// The amount is signed: settling passes the bill's amount, and the undo passes it negated.
Status addStockBillPaid(db::Connection &connection, TradeSide side, const QString &billNo, double amount)
{
    return side == TradeSide::Purchase ? AddCKJHCheckPaid(connection, billNo, amount, 0)
                                       : AddCKXSCheckPaid(connection, billNo, amount, 0);
}

// The number is a QVariant so that the undo can pass an empty one, which stores null and clears
// the link.
Status setPayLink(db::Connection &connection, const TradeTables &t, const QString &billNo, const QVariant &payBillNo)
{
    return Status::of(connection.execute(
        QStringLiteral("UPDATE %1 SET %2 = :PayBillNo WHERE OrderNo = :OrderNo").arg(t.stockBill, t.payLink),
        {{QStringLiteral("PayBillNo"), payBillNo}, {QStringLiteral("OrderNo"), billNo}}));
}

QString settlementMemo(TradeSide side, const QString &billNo)
{
    return side == TradeSide::Purchase
        ? QStringLiteral("The bill is generated from the Paid  of Purchase Bill '%1'").arg(billNo)
        : QStringLiteral("The bill is generated from the Gathering  of Sales Bill '%1'").arg(billNo);
}

} // namespace

Status SettleStockBillAtOnce(db::Connection &connection, TradeSide side, const db::DataSet &stockBill,
                             const QString &payBillNo, bool positive, const QString &checkMan)
{
    if (Status st = requireTransaction(connection, QStringLiteral("The settlement of a bill")); !st)
        return st;
    const TradeTables &t = tradeTables(side);
    const QString billNo = stockBill.text(QStringLiteral("OrderNo"));
    if (payBillNo.isEmpty())
        return Status::failure(
            QStringLiteral("The settlement of bill %1 needs the number of its payment bill.").arg(billNo));
    // The link doubles as the mark of a settled bill. A second settlement would overwrite it, and
    // the first payment bill could no longer be found for an undo.
    if (const QString linked = stockBill.text(t.payLink); !linked.isEmpty())
        return Status::failure(QStringLiteral("The bill %1 is settled already by bill %2.").arg(billNo, linked));
    const double amount = stockBill.value(QStringLiteral("Amount")).toDouble();
    const QString memo = settlementMemo(side, billNo);
    const SourceBill source{side, t.stockBill, stockBill};
    if (Status st = addStockBillPaid(connection, side, billNo, amount); !st)
        return st;
    if (Status st = setPayLink(connection, t, billNo, payBillNo); !st)
        return st;
    if (Status st = InsertPayBill(connection, source, payBillNo, memo, 1, positive, checkMan); !st)
        return st;
    if (Status st = InsertPayBillLine(connection, source, payBillNo, billNo, memo, positive); !st)
        return st;
    // The account is the one named on the stock bill. An amount of 80 moves it by accountSign
    // times 80 when `positive` is set and by accountSign times -80 otherwise.
    return UpdateAccountAmount(connection, stockBill.text(QStringLiteral("RePayType")), true,
                               t.accountSign * (positive ? amount : -amount));
}

// The checks come first and the writes after them, so a refused undo has changed nothing.
Status UndoStockBillSettlement(db::Connection &connection, TradeSide side, const db::DataSet &stockBill)
{
    if (Status st = requireTransaction(connection, QStringLiteral("The settlement of a bill")); !st)
        return st;
    const TradeTables &t = tradeTables(side);
    const QString billNo = stockBill.text(QStringLiteral("OrderNo"));
    const QString payBillNo = stockBill.text(t.payLink);
    if (payBillNo.isEmpty())
        return Status::failure(QStringLiteral("The bill %1 has no payment bill of its settlement.").arg(billNo));
    const auto payment = connection.query(
        QStringLiteral("SELECT Amount, RePayType, BillOrderNo, HasRed FROM %1 WHERE OrderNo = :PayBillNo")
            .arg(t.payBill),
        {{QStringLiteral("PayBillNo"), payBillNo}});
    if (!payment)
        return Status::failure(payment.error());
    if (payment->isEmpty())
        return Status::failure(
            QStringLiteral("The payment bill %1 of bill %2 no longer exists.").arg(payBillNo, billNo));
    // The payment bill is about to be deleted, so it must name this stock bill as its origin. A
    // link to some other payment bill would otherwise remove a payment that does not belong to
    // this settlement.
    if (payment->text(QStringLiteral("BillOrderNo")) != billNo)
        return Status::failure(QStringLiteral("The bill %1 was not generated with bill %2.").arg(payBillNo, billNo));
    // Deleting a payment bill that has been reversed would leave its reversal without the bill it
    // refers to.
    if (payment->value(QStringLiteral("HasRed")).toInt() == 1)
        return Status::failure(
            QStringLiteral("The payment bill %1 of bill %2 has been reversed, so the bill can no longer be un-audited.")
                .arg(payBillNo, billNo));
    if (Status st = addStockBillPaid(connection, side, billNo, -stockBill.value(QStringLiteral("Amount")).toDouble());
        !st)
        return st;
    if (Status st = setPayLink(connection, t, billNo, QVariant()); !st)
        return st;
    // The lines go before the header, so that no line is left pointing to a header already
    // deleted.
    for (const QString &table : {t.payBill + QStringLiteral("Detail"), t.payBill})
        if (auto deleted = connection.execute(QStringLiteral("DELETE FROM %1 WHERE OrderNo = :PayBillNo").arg(table),
                                              {{QStringLiteral("PayBillNo"), payBillNo}});
            !deleted)
            return Status::failure(deleted.error());
    // Account and amount come from the payment bill as read before its deletion, not from the
    // stock bill. A payment of 80 moves its account by accountSign times -80.
    return UpdateAccountAmount(connection, payment->text(QStringLiteral("RePayType")), true,
                               -t.accountSign * payment->value(QStringLiteral("Amount")).toDouble());
}

// A bill counts as paid otherwise if a payment line other than that of its linked bill names it,
// or if paid plus adjusted amounts do not match its own settlement. With Amount 100, PayAmount 100
// and a link, 100 - 100 leaves 0 and the answer is no; an adjustment of 30 leaves 30 and makes it
// yes. Without a link nothing is subtracted, so a paid amount other than 0 is enough.
Result<bool> IsPaidBesidesOwnSettlement(const db::Connection &connection, TradeSide side, const QString &billNo)
{
    const TradeTables &t = tradeTables(side);
    const auto found = connection.scalar(
        QStringLiteral(
            "SELECT 1 FROM %1 a WHERE a.OrderNo = :BillNo AND ("
            "EXISTS (SELECT 1 FROM %2Detail d WHERE d.PayOrderNo = :BillNo AND COALESCE(d.TableType, '1') = '1' "
            "AND d.OrderNo <> COALESCE(a.%3, '')) "
            "OR ROUND(COALESCE(a.PayAmount, 0) + COALESCE(a.AdjustAmount, 0) - CASE WHEN COALESCE(a.%3, '') <> '' "
            "THEN COALESCE(a.Amount, 0) ELSE 0 END, 4) <> 0)")
            .arg(t.stockBill, t.payBill, t.payLink),
        {{QStringLiteral("BillNo"), billNo}});
    if (!found)
        return Result<bool>::failure(found.error());
    // The query gives 1 or no row at all, and no row reads as null. A bill number that does not
    // exist therefore also answers false.
    return !found->isNull();
}

} // namespace tvx::posting
