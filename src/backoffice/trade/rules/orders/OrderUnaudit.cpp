/*
 * Undoes an audited order in one fixed sequence: reload it, ask whether it may be un-audited,
 * reverse its postings, then delete the bills it generated. Ordinary orders are reversed through
 * the numbers of their generated bills, return orders from their own lines and amounts. The
 * settlement option selects which postings are reversed in either case. Deletion comes last
 * because the reversal of ordinary orders still refers to the generated bills, and a failure at
 * one stage keeps the later ones from running.
 */
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/BalanceUpdates.h"
#include "backoffice/posting/PaymentPostings.h"
#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/trade/rules/orders/GeneratedBills.h"
#include "backoffice/trade/rules/orders/OrderPostings.h"
#include "backoffice/trade/rules/orders/OrderSteps.h"
#include "backoffice/trade/rules/orders/ReturnChecks.h"
#include "backoffice/trade/rules/orders/UnauditRefusals.h"

namespace tvx::trade {

namespace {

Status unauditOrder(OrderSteps &steps, const frame::LoginContext &login)
{
    const posting::TradeSide side = SideOf(steps.order());
    const QString stockBill = steps.stockLink();
    const QString payBill = steps.payLink();
    const int option = steps.option();
    if (!stockBill.isEmpty()) {
        // The sales side takes the delivered quantities back with the sale's own flag.
        const posting::StockBillCall call{stockBill, steps.tables().stockBill, steps.purchase() ? 1 : 0,
                                          steps.purchase() ? 1 : 0, ProgressFlagOf(steps.order()), 4, QString()};
        if (Status st = posting::updateCKStock(steps.connection(), call, login.MinusStorage); !st)
            return st;
    }
    // Option 1 is reversed against the stock bill, options 2 and 3 against the payment bill. Other
    // values leave the party's payments alone.
    if (option == 1) {
        if (Status st = posting::UpdatePartyPay(steps.connection(), login, side,
                                                {stockBill, 0, 0, 1, 0, 0, login.CurrentUserName});
            !st)
            return st;
    } else if (option == 2 || option == 3) {
        if (Status st = posting::UpdatePartyPay(steps.connection(), login, side,
                                                {payBill, option == 2 ? 1 : 2, option == 3 ? 1 : 0, 1, 0, 1,
                                                 login.CurrentUserName});
            !st)
            return st;
    }
    return {};
}

Status unauditReturn(OrderSteps &steps, bills::BillDocument &bill)
{
    const posting::TradeSide side = SideOf(steps.order());
    const int option = steps.option();
    const double amount = steps.number(QStringLiteral("Amount"));
    const QString party = steps.text(steps.tables().partyKey);
    const QString account = steps.text(QStringLiteral("RePayType"));
    if (option == 1 || option == 3) {
        // The direction is the opposite of the return's own: where MovesStockOut is true, the
        // goods come back in.
        if (Status st = steps.postLines(!MovesStockOut(steps.order())); !st)
            return st;
        if (option == 1) {
            if (Status st = posting::UpdatePartyBalance(steps.connection(), side, party, 0, amount, true); !st)
                return st;
        }
        // Two counters go back: the executed quantity on the return's own lines, and ReturnQty on
        // the source order's lines, which makes those quantities returnable again.
        if (Status st = steps.moveOwnProgress(false); !st)
            return st;
        if (Status st = MoveReturnedQuantities(steps.order(), bill, false); !st)
            return st;
    }
    // The audit's account move goes back: a supplier's refund leaves the account again.
    if (option == 2) {
        // Option 2 deals only in the advance, so PreAmount is used instead of Amount, and the
        // early return leaves stock and quantities untouched.
        const double advance = steps.number(QStringLiteral("PreAmount"));
        if (Status st = posting::UpdateAccountAmount(steps.connection(), account, !steps.purchase(), advance); !st)
            return st;
        return posting::UpdatePartyBalance(steps.connection(), side, party, 1, advance, true);
    }
    // Option 3 has had its stock reversed above; here the full Amount moves on the account and the
    // party's balance is not touched.
    if (option == 3)
        return posting::UpdateAccountAmount(steps.connection(), account, !steps.purchase(), amount);
    return {};
}

Status removeGenerated(OrderSteps &steps)
{
    const posting::TradeTables &t = steps.tables();
    // The flag tells the deletion whether the bill has colour/size rows, which is so for the stock
    // bill only. An order with no link to one of the two bills skips that bill.
    for (const auto &[table, link, colorSizes] :
         {std::tuple{t.stockBill, t.orderStockLink, true}, std::tuple{t.payBill, t.payLink, false}}) {
        const QString billNo = steps.text(link);
        if (billNo.isEmpty())
            continue;
        if (Status st = DeleteGeneratedBill(steps.connection(), table, billNo, colorSizes); !st)
            return st;
        // Emptying the link keeps the order from naming a bill that is gone.
        if (Status st = steps.setOrderField(link, QString()); !st)
            return st;
    }
    return {};
}

} // namespace

Status UnAuditOrder(TradeOrder order, bills::BillDocument &bill)
{
    // The stored order decides, not what a stale window shows; its stamp is cleared already.
    if (Status st = bill.reload(); !st)
        return st;
    // Two different stops: an error means the check itself could not be made, a non-empty text
    // means it was made and the order has to stay audited.
    const auto refusal = UnauditRefusal(order, bill);
    if (!refusal)
        return Status::failure(refusal.error());
    if (!refusal->isEmpty())
        return Status::failure(*refusal);
    OrderSteps steps(order, bill);
    if (Status st = steps.start(); !st)
        return st;
    const Status undone = IsReturnOrder(order) ? unauditReturn(steps, bill) : unauditOrder(steps, bill.login());
    if (!undone)
        return undone;
    return removeGenerated(steps);
}

} // namespace tvx::trade
