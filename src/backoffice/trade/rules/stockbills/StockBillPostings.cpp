/*
 * Posts trade stock bills to stock, party balances and order quantities when they are audited,
 * un-audited or reversed by a red copy. The audit and un-audit read the bill again from the
 * database, while the reversal works on the copy in memory. All three take their directions from
 * flagsOf: the un-audit turns them round, whereas the red copy keeps them because its quantities
 * are already negated. The first step that fails ends the posting, and nothing here takes earlier
 * steps back, so the caller's transaction has to do that.
 */
#include "backoffice/trade/rules/stockbills/StockBillPostings.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/BalanceUpdates.h"
#include "backoffice/posting/CostLastBuyPrice.h"
#include "backoffice/posting/FollowUpChecks.h"
#include "backoffice/posting/OrderProgress.h"
#include "backoffice/posting/PaymentPostings.h"
#include "backoffice/posting/PaymentSettlement.h"
#include "backoffice/posting/ReturnQtyUpdates.h"
#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/posting/StockLinePosting.h"
#include "backoffice/trade/rules/stockbills/StockBills.h"
#include "platform/db/Connection.h"

#include <QDate>

namespace tvx::trade {

namespace {

using posting::TradeSide;

bool purchase(TradeSide side) { return side == TradeSide::Purchase; }

// The flags of one bill type on one side, as the audit passes them; the un-audit turns the
// stock direction and the balance sign round.
struct TypeFlags {
    // 0 purchase, 1 purchase return, 2 sale, 3 sales return.
    int jxFlag;
    bool auditOut;   // the audit takes the goods out of the warehouse
    bool changeCost; // purchases move the cost price
    bool raises;     // the audit raises the payable or receivable
};

// Goods leave the warehouse on a sale and on a purchase return, which is what comparing the side
// with ret yields: purchase and return are both true, or both false. A normal bill raises the
// party's balance and a return lowers it, on either side.
TypeFlags flagsOf(TradeSide side, StockBillType type)
{
    const bool ret = type == StockBillType::Return;
    return {(purchase(side) ? 0 : 2) + (ret ? 1 : 0), purchase(side) == ret, purchase(side), !ret};
}

int returnKind(TradeSide side) { return purchase(side) ? 1 : 2; }

QString orderNoun(TradeSide side) { return purchase(side) ? QStringLiteral("purchase") : QStringLiteral("sales"); }

// The few header values the postings depend on, in one shape for a bill read from the database and
// for a red copy in memory.
struct Stored {
    QString orderNo;
    StockBillType type;
    // From a nonzero CollateType: the bill is settled by a payment or receipt of its own instead
    // of staying on the party's balance.
    bool atOnce;
    // Empty when the bill was not made from an order.
    QString billOrderNo;
    QDate orderDate;
};

// Reads row 0, so the caller must have ruled out an empty header. The type is passed in because
// working it out can fail, which the callers report themselves.
Stored storedOf(StockBillType type, const db::DataSet &header)
{
    return {header.value(0, QStringLiteral("OrderNo")).toString(), type,
            header.value(0, QStringLiteral("CollateType")).toInt() != 0,
            header.value(0, QStringLiteral("BillOrderNo")).toString(),
            header.value(0, QStringLiteral("OrderDate")).toDate()};
}

// What the postings go by, read from the stored bill: another workstation may have changed it
// since the window showed it.
Result<Stored> storedBill(TradeSide side, bills::BillDocument &bill)
{
    using R = Result<Stored>;
    // Only the bill number is taken from the window; type, settlement, source order and date come
    // from the table.
    const auto header = bill.connection().query(
        QStringLiteral("SELECT OrderNo, InOutTypeNo, CollateType, BillOrderNo, OrderDate FROM %1 WHERE OrderNo = :OrderNo")
            .arg(bill.kind().headerTable),
        {{QStringLiteral("OrderNo"), bill.header.value(0, QStringLiteral("OrderNo"))}});
    if (!header)
        return R::failure(header.error());
    if (header->isEmpty())
        return R::failure(QStringLiteral("The bill %1 no longer exists.")
                              .arg(bill.header.value(0, QStringLiteral("OrderNo")).toString()));
    // A type number that doesn't belong to this side is refused here, before anything has been
    // posted.
    auto type = StockBillTypeOf(side, header->value(0, QStringLiteral("InOutTypeNo")));
    if (!type)
        return R::failure(type.error());
    return storedOf(*type, *header);
}

// The red copy in memory is the stored one: it was written a moment ago in this transaction.
Result<Stored> copiedBill(TradeSide side, const db::DataSet &header)
{
    auto type = StockBillTypeOf(side, header.value(0, QStringLiteral("InOutTypeNo")));
    if (!type)
        return Result<Stored>::failure(type.error());
    return storedOf(*type, header);
}

// The lines as stored, to match the header that storedBill reads, not the rows held in the window.
Result<db::DataSet> storedLines(bills::BillDocument &bill, const QString &orderNo)
{
    return bill.connection().query(
        QStringLiteral("SELECT * FROM %1 WHERE OrderNo = :OrderNo ORDER BY SerialNo").arg(bill.kind().linesTable),
        {{QStringLiteral("OrderNo"), orderNo}});
}

// A finished, stopped or no longer audited source order refuses the audit of a bill made from it.
Status checkSourceOrder(TradeSide side, bills::BillDocument &bill, const Stored &stored)
{
    const posting::TradeTables &t = posting::tradeTables(side);
    const QString sourceNo = stored.billOrderNo;
    if (sourceNo.isEmpty())
        return {};
    // A normal bill quotes an order and a return quotes a return order, so the number is looked up
    // in a different table for each.
    const QString sourceTable = stored.type == StockBillType::Normal ? t.order : t.returnOrder;
    const auto state = posting::GetSourceOrderState(bill.connection(), t.stockBill, sourceTable, stored.orderNo);
    if (!state)
        return Status::failure(state.error());
    const QString entering = purchase(side) ? QStringLiteral("re-enter") : QStringLiteral("out");
    if (state->finishFlag == 1)
        return Status::failure(QStringLiteral("The %1 order quoted in this bill is completed, and can't %2 stocks")
                                   .arg(orderNoun(side), entering));
    if (state->stopFlag == 1)
        return Status::failure(QStringLiteral("The %1 order quoted in this bill is stopped, and can't %2 stocks")
                                   .arg(orderNoun(side), entering));
    // Finished and stopped orders have had their own message above. This count catches the rest:
    // an order un-audited, reversed, itself a red copy, or deleted, which gives 0 as well.
    const auto audited = bill.connection().scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OrderNo = :SourceNo AND CheckFlag = 1 AND COALESCE(RedFlag, 0) = 0 "
                       "AND COALESCE(HasRed, 0) = 0")
            .arg(sourceTable),
        {{QStringLiteral("SourceNo"), sourceNo}});
    if (!audited)
        return Status::failure(audited.error());
    if (audited->toInt() == 0)
        return Status::failure(
            QStringLiteral("The order %1 quoted in this bill is no longer audited, so the bill can not be audited.")
                .arg(sourceNo));
    return {};
}

Status postStock(TradeSide side, bills::BillDocument &bill, const Stored &stored, bool audit)
{
    const TypeFlags f = flagsOf(side, stored.type);
    posting::StockBillCall call;
    call.billNo = stored.orderNo;
    call.tableName = bill.kind().headerTable;
    // 1 takes goods out, 0 brings them in. Auditing a sale gives 1 and un-auditing it 0; auditing
    // a purchase gives 0 and un-auditing it 1.
    call.inOutFlag = f.auditOut == audit ? 1 : 0;
    call.changeCostPrice = f.changeCost ? 1 : 0;
    call.jxFlag = f.jxFlag;
    return posting::updateCKStock(bill.connection(), call, bill.login().MinusStorage);
}

Status postMoney(TradeSide side, bills::BillDocument &bill, const Stored &stored, bool audit)
{
    posting::PayPosting pay;
    pay.billNo = stored.orderNo;
    pay.isQingKuan = stored.atOnce ? 1 : 0;
    pay.isUnCheck = audit ? 0 : 1;
    // 1 raises the balance. Auditing a normal bill and un-auditing a return both give 1; the other
    // two cases give 0.
    pay.blnAddFlag = flagsOf(side, stored.type).raises == audit ? 1 : 0;
    pay.checkMan = bill.login().CurrentUserName;
    return posting::UpdatePartyPay(bill.connection(), bill.login(), side, pay);
}

// The lines of the bill move the returned quantity of the order lines behind their return
// order; the audit raises it and its undo takes the same back.
Status postReturned(TradeSide side, bills::BillDocument &bill, const Stored &stored, bool add)
{
    if (stored.type != StockBillType::Return)
        return {};
    const auto lines = storedLines(bill, stored.orderNo);
    if (!lines)
        return Status::failure(lines.error());
    return posting::UpdateOrderReturnQtyByReturn(bill.connection(), returnKind(side), *lines, add);
}

// The source order is checked before anything moves. Stock, money and returned quantities follow,
// each working from the stored bill.
Status audit(TradeSide side, bills::BillDocument &bill)
{
    const auto stored = storedBill(side, bill);
    if (!stored)
        return Status::failure(stored.error());
    if (Status st = checkSourceOrder(side, bill, *stored); !st)
        return st;
    if (Status st = postStock(side, bill, *stored, true); !st)
        return st;
    if (Status st = postMoney(side, bill, *stored, true); !st)
        return st;
    if (Status st = postReturned(side, bill, *stored, true); !st)
        return st;
    // Only goods received on a normal purchase bill set a last buying price; sales and returns end
    // here.
    if (!purchase(side) || stored->type != StockBillType::Normal)
        return {};
    const auto lines = storedLines(bill, stored->orderNo);
    if (!lines)
        return Status::failure(lines.error());
    return posting::updateLastBuyPrice(bill.connection(), *lines, stored->orderDate);
}

// Undoes the audit by running the same posting steps with the direction turned round, once both
// refusals below have been ruled out. A refused un-audit has therefore changed nothing.
Status unaudit(TradeSide side, bills::BillDocument &bill)
{
    const posting::TradeTables &t = posting::tradeTables(side);
    const auto stored = storedBill(side, bill);
    if (!stored)
        return Status::failure(stored.error());
    // The bill's own settlement is left out of this test, since otherwise a bill settled at once
    // could not be un-audited after its audit.
    const auto paid = posting::IsPaidBesidesOwnSettlement(bill.connection(), side, stored->orderNo);
    if (!paid)
        return Status::failure(paid.error());
    if (*paid)
        return Status::failure(purchase(side) ? QStringLiteral("The Bill has paid, unable to anti-audit!")
                                              : QStringLiteral("The Bill has received payment , unable to anti-audit!"));
    const auto generated =
        posting::SourceHasAuditedStockBill(bill.connection(), t.stockBill, t.order, t.orderStockLink, stored->orderNo);
    if (!generated)
        return Status::failure(generated.error());
    if (*generated)
        return Status::failure(purchase(side)
                                   ? QStringLiteral("The bill is generated from the Purchase Order,unable to anti-audit!")
                                   : QStringLiteral("The bill is generated from the Sales Order,unable to anti-audit!"));
    // The stock goes first so that the goods are locked before the party and the accounts.
    if (Status st = postStock(side, bill, *stored, false); !st)
        return st;
    if (Status st = postMoney(side, bill, *stored, false); !st)
        return st;
    return postReturned(side, bill, *stored, false);
}

// Words the memo that reverseMoney writes to both the header and the lines of the red payment; the
// bracketed part tells a return from a normal bill.
QString redSettlementMemo(TradeSide side, StockBillType type, const QString &reversedNo)
{
    const bool ret = type == StockBillType::Return;
    if (purchase(side))
        return QStringLiteral("The bill is generated from the Paid  of invalided Purchase Bill(%1) '%2'")
            .arg(ret ? QStringLiteral("Purchase return") : QStringLiteral("Purchase receiving"), reversedNo);
    return QStringLiteral("The bill is generated from the Gathering  of invalided Sales Bill(%1) '%2'")
        .arg(ret ? QStringLiteral("Sales return") : QStringLiteral("Sales deliver"), reversedNo);
}

// A red copy of a bill settled at once is settled by a red payment (receipt) of its own, and the
// reversed bill's payment is marked reversed; when that payment, or the one of the bill's order,
// has been reversed already, only the balance moves back.
Status reverseMoney(TradeSide side, bills::BillDocument &copy, const Stored &stored, const QString &reversedNo)
{
    const posting::TradeTables &t = posting::tradeTables(side);
    db::Connection &connection = copy.connection();
    db::DataSet &header = copy.header;
    const QString partyNo = header.value(0, t.partyKey).toString();
    const double amount = header.value(0, QStringLiteral("Amount")).toDouble();
    const bool raises = flagsOf(side, stored.type).raises;
    // Without a payment there is only the balance to move. The direction stays that of the audit
    // because the sign is in the amount: a copy at -100 with raises set lowers the balance by 100.
    if (!stored.atOnce)
        return posting::UpdatePartyBalance(connection, side, partyNo, 0, amount, raises);
    const QString sourceNo = stored.billOrderNo;
    // Looks for payments already reversed that name the reversed bill or its source order. The
    // second half applies only when there is a source order, so that payments naming none are not
    // matched by a bill that has none.
    const auto reversedPayments = connection.scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE HasRed = 1 AND (BillOrderNo = :ReversedNo OR "
                       "(BillOrderNo = :SourceNo AND :SourceNo <> ''))")
            .arg(t.payBill),
        {{QStringLiteral("ReversedNo"), reversedNo}, {QStringLiteral("SourceNo"), sourceNo}});
    if (!reversedPayments)
        return Status::failure(reversedPayments.error());
    if (reversedPayments->toInt() > 0)
        return posting::UpdatePartyBalance(connection, side, partyNo, 0, amount, raises);
    // Read before the link is cleared below; the last statement needs it to mark the old payment
    // as reversed.
    const QString reversedPayment = header.value(0, t.payLink).toString();
    // The copy came with the reversed bill's link and negated paid amount; its own settlement
    // writes both afresh.
    header.first();
    header.setValue(t.payLink, QVariant());
    header.setValue(QStringLiteral("PayAmount"), 0);
    header.setValue(QStringLiteral("AdjustAmount"), 0);
    if (Status st = header.post(); !st)
        return st;
    // The copy is already in the table, so the stored row is reset along with the one in memory.
    // Otherwise it would go on pointing at the reversed bill's payment.
    if (auto cleared = connection.execute(
            QStringLiteral("UPDATE %1 SET %2 = NULL, PayAmount = 0, AdjustAmount = 0 WHERE OrderNo = :OrderNo")
                .arg(t.stockBill, t.payLink),
            {{QStringLiteral("OrderNo"), stored.orderNo}});
        !cleared)
        return Status::failure(cleared.error());
    const auto payNo = frame::GetNextBillNo(connection, copy.login(), t.payBill, true);
    if (!payNo)
        return Status::failure(payNo.error());
    // Books the red payment under the new number from the header just reset; the memo updates
    // below rely on its rows being there.
    if (Status st = posting::SettleStockBillAtOnce(connection, side, header, *payNo, raises,
                                                   copy.login().CurrentUserName);
        !st)
        return st;
    const QString memo = redSettlementMemo(side, stored.type, reversedNo);
    if (auto named = connection.execute(QStringLiteral("UPDATE %1 SET Memo = :Memo WHERE OrderNo = :PayNo").arg(t.payBill),
                                        {{QStringLiteral("Memo"), memo}, {QStringLiteral("PayNo"), *payNo}});
        !named)
        return Status::failure(named.error());
    // The payment's line table is named after its header table with Detail appended.
    if (auto lineNamed = connection.execute(
            QStringLiteral("UPDATE %1Detail SET Memo = :Memo WHERE OrderNo = :PayNo").arg(t.payBill),
            {{QStringLiteral("Memo"), memo}, {QStringLiteral("PayNo"), *payNo}});
        !lineNamed)
        return Status::failure(lineNamed.error());
    // Sets the flag that the count above looks for, so a later reversal tied to the same payment
    // moves the balance only.
    return Status::of(connection.execute(QStringLiteral("UPDATE %1 SET HasRed = 1 WHERE OrderNo = :PayNo").arg(t.payBill),
                                         {{QStringLiteral("PayNo"), reversedPayment}}));
}

// Posts the red copy from the rows in memory: stock first, then money, then the progress of the
// order lines, and last the returned quantity or the last buying price, depending on type and
// side.
Status reverse(TradeSide side, bills::BillDocument &copy, const QString &reversedNo)
{
    const auto stored = copiedBill(side, copy.header);
    if (!stored)
        return Status::failure(stored.error());
    const TypeFlags f = flagsOf(side, stored->type);
    db::Connection &connection = copy.connection();
    // The copy's negated quantities go the audit's way, which takes back what the audit moved.
    posting::LinesToStock toStock;
    toStock.storeNo = copy.header.value(0, QStringLiteral("StoreNo")).toString();
    // Not turned round as in the un-audit: a sale of 5 has a copy of -5, and taking out -5 puts 5
    // back.
    toStock.out = f.auditOut;
    toStock.updateCost = f.changeCost;
    toStock.minusStorage = copy.login().MinusStorage;
    if (Status st = posting::postLinesToStock(connection, copy.lines, copy.colorSizes, toStock); !st)
        return st;
    if (Status st = reverseMoney(side, copy, *stored, reversedNo); !st)
        return st;
    // The audit and un-audit make no such call themselves. This path posts the lines straight to
    // stock instead of going through updateCKStock with a bill number.
    if (Status st = posting::updateJXOrderFinish(connection, copy.lines, copy.colorSizes, false, f.jxFlag,
                                                 posting::OrderLineKind::Related);
        !st)
        return st;
    // Adds, as the audit does, because the copy's lines are negative: a return of 3 is undone by
    // adding -3.
    if (stored->type == StockBillType::Return)
        return posting::UpdateOrderReturnQtyByReturn(connection, returnKind(side), copy.lines, true);
    // Runs for normal purchase bills only, as in the audit, but with the copy's negated lines and
    // the copy's date.
    if (purchase(side))
        return posting::updateLastBuyPrice(connection, copy.lines, stored->orderDate);
    return {};
}

} // namespace

// The hooks are given in the order audit, un-audit, reverse. They hold side and reversedNo by
// value, so they stay usable after the caller's string is gone.
bills::PostingHooks StockBillPostings(TradeSide side, const QString &reversedNo)
{
    return {
        [side](bills::BillDocument &bill) { return audit(side, bill); },
        [side](bills::BillDocument &bill) { return unaudit(side, bill); },
        [side, reversedNo](bills::BillDocument &copy) { return reverse(side, copy, reversedNo); },
    };
}

} // namespace tvx::trade
