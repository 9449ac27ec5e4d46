/*
 * Carries out the payable and receivable procedures for both trade sides with one shared body.
 * readCall checks the flags and turns them into a PayCall, and updatePay sends it to the stock
 * bill or the payment bill branch. Each branch loads the stored bill first, so party, amount and
 * account come from the database and not from the caller. From there the work goes to the balance
 * updates or to the settlement functions.
 */
#include "backoffice/posting/PaymentProcedures.h"

#include "accountdb/ProcedureInput.h"
#include "backoffice/posting/BalanceUpdates.h"
#include "backoffice/posting/PaymentSettlement.h"
#include "backoffice/posting/StockInputs.h"
#include "backoffice/posting/TradeSide.h"
#include "platform/db/Connection.h"

namespace tvx::posting {

namespace {

// The checked form of the parameters. atOnce stands for IsQingKuan 1 and payBill for blnGetJHPay
// 1.
struct PayCall {
    QString orderNo;
    int intType = 0;
    bool atOnce = false;
    bool unaudit = false;
    bool add = true;
    bool payBill = false;
    QString checkMan;
    QString payBillNo;
};

// The flags are checked here, the texts are not: an unknown order number fails later in
// storedBill, and an empty payment bill number is refused by SettleStockBillAtOnce, the one place
// that needs it.
Result<PayCall> readCall(const db::Params &params)
{
    using R = Result<PayCall>;
    PayCall call;
    call.orderNo = accountdb::procedureInput(params, QStringLiteral("OrderNo")).toString();
    call.checkMan = accountdb::procedureInput(params, QStringLiteral("CheckMan")).toString();
    call.payBillNo = accountdb::procedureInput(params, QStringLiteral("PayBillNo")).toString();
    const auto intType = flagInput(params, QStringLiteral("intType"), {0, 1, 2});
    const auto atOnce = flagInput(params, QStringLiteral("IsQingKuan"), {0, 1});
    const auto unaudit = flagInput(params, QStringLiteral("IsUnCheck"), {0, 1});
    const auto add = flagInput(params, QStringLiteral("blnAddFlag"), {0, 1});
    const auto payBill = flagInput(params, QStringLiteral("blnGetJHPay"), {0, 1});
    for (const Result<int> *r : {&intType, &atOnce, &unaudit, &add, &payBill})
        if (!*r)
            return R::failure(r->error());
    call.intType = *intType;
    call.atOnce = *atOnce == 1;
    call.unaudit = *unaudit == 1;
    call.add = *add == 1;
    call.payBill = *payBill == 1;
    // The two flags say the same thing twice and must agree. intType 1 with blnGetJHPay 0 compares
    // false with true and is refused; intType 0 with 0 passes. The choice of branch in updatePay
    // relies on this.
    if (call.payBill != (call.intType != 0))
        return R::failure(QStringLiteral("@blnGetJHPay %1 does not fit @intType %2: types 1 and 2 post payment bills, "
                                         "type 0 stock bills.")
                              .arg(*payBill).arg(call.intType));
    return call;
}

// A bill that is not found becomes an error here, so callers may read the first row without
// testing for an empty result.
Result<db::DataSet> storedBill(const db::Connection &connection, const QString &table, const QString &orderNo)
{
    auto bill = connection.query(QStringLiteral("SELECT * FROM %1 WHERE OrderNo = :OrderNo").arg(table),
                                 {{QStringLiteral("OrderNo"), orderNo}});
    if (bill && bill->isEmpty())
        return Result<db::DataSet>::failure(QStringLiteral("The bill %1 does not exist in %2.").arg(orderNo, table));
    return bill;
}

Status postStockBill(db::Connection &connection, TradeSide side, const PayCall &call)
{
    const TradeTables &t = tradeTables(side);
    const auto bill = storedBill(connection, t.stockBill, call.orderNo);
    if (!bill)
        return Status::failure(bill.error());
    // A bill not settled at once goes on the party's balance. Its direction comes from `add`
    // alone; `unaudit` is not read on this path.
    if (!call.atOnce)
        return UpdatePartyBalance(connection, side, bill->text(t.partyKey), 0,
                                  bill->value(QStringLiteral("Amount")).toDouble(), call.add);
    // The undo works from the stored link, so payBillNo and `add` play no part in it.
    if (call.unaudit)
        return UndoStockBillSettlement(connection, side, *bill);
    return SettleStockBillAtOnce(connection, side, *bill, call.payBillNo, call.add, call.checkMan);
}

Status postPayBill(db::Connection &connection, TradeSide side, const PayCall &call)
{
    const TradeTables &t = tradeTables(side);
    const auto bill = storedBill(connection, t.payBill, call.orderNo);
    if (!bill)
        return Status::failure(bill.error());
    const double amount = bill->value(QStringLiteral("Amount")).toDouble();
    // The sign is settled once here, which is why the balance calls below pass true and a signed
    // amount.
    const double moved = call.add ? amount : -amount;
    const QString partyNo = bill->text(t.partyKey);
    // Type 1 posts the amount under balance type 1. Type 2 lowers balance type 0 instead: an
    // amount of 100 being added moves it by -100. A type 2 bill settled at once leaves the party's
    // balance alone.
    if (call.intType == 1) {
        if (Status st = UpdatePartyBalance(connection, side, partyNo, 1, moved, true); !st)
            return st;
    } else if (!call.atOnce) {
        if (Status st = UpdatePartyBalance(connection, side, partyNo, 0, -moved, true); !st)
            return st;
    }
    // The money account moves in each of the cases above, even when the party's balance did not.
    // For 100 being added it moves by accountSign times 100.
    return UpdateAccountAmount(connection, bill->text(QStringLiteral("RePayType")), true, t.accountSign * moved);
}

Result<db::Params> updatePay(TradeSide side, db::Connection &connection, const db::Params &params)
{
    const auto call = readCall(params);
    if (!call)
        return Result<db::Params>::failure(call.error());
    const Status posted = call->payBill ? postPayBill(connection, side, *call) : postStockBill(connection, side, *call);
    if (!posted)
        return Result<db::Params>::failure(posted.error());
    return db::Params{};
}

} // namespace

Result<db::Params> updateJHPay(db::Connection &connection, const db::Params &params)
{
    return updatePay(TradeSide::Purchase, connection, params);
}

Result<db::Params> updateXSPay(db::Connection &connection, const db::Params &params)
{
    return updatePay(TradeSide::Sales, connection, params);
}

} // namespace tvx::posting
