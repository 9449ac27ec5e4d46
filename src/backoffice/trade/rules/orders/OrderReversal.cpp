/*
 * Posts the red copy of an order so that it cancels what the audit of the original did.
 * ReverseOrder clears the copy's progress, then negates the stock bill and the money bill as the
 * settle option asks, in that order, since the red money bill refers to the red stock bill. The
 * copy's amounts are already negative, so the helpers mostly repeat the audit's moves with the
 * same flags. A generated bill that was already reversed is left alone, which is why the red stock
 * bill's number may come back empty.
 */
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/BillFields.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/BalanceUpdates.h"
#include "backoffice/trade/rules/orders/GeneratedBills.h"
#include "backoffice/trade/rules/orders/OrderPostings.h"
#include "backoffice/trade/rules/orders/OrderSteps.h"
#include "backoffice/trade/rules/orders/OrderTexts.h"
#include "backoffice/trade/rules/orders/ReturnChecks.h"
#include "platform/db/Connection.h"

namespace tvx::trade {

namespace {

// The red copy executed nothing: its executed and returned quantities and its finish flag
// start at zero, whatever the reversed order had.
Status clearExecuted(TradeOrder order, bills::BillDocument &copy)
{
    const bills::BillKind &kind = copy.kind();
    const QString executed =
        SideOf(order) == posting::TradeSide::Purchase ? QStringLiteral("InStoreQty") : QStringLiteral("OutStoreQty");
    // Only orders have ReturnQty reset, so a purchase order's lines get "InStoreQty = 0, ReturnQty
    // = 0" and a purchase return's just "InStoreQty = 0".
    const QString lineColumns = IsReturnOrder(order) ? QStringLiteral("%1 = 0").arg(executed)
                                                     : QStringLiteral("%1 = 0, ReturnQty = 0").arg(executed);
    const db::Params key{{"OrderNo", copy.header.value(0, QStringLiteral("OrderNo"))}};
    for (const QString &sql : {QStringLiteral("UPDATE %1 SET FinishFlag = 0 WHERE OrderNo = :OrderNo").arg(kind.headerTable),
                               QStringLiteral("UPDATE %1 SET %2 WHERE OrderNo = :OrderNo").arg(kind.linesTable, lineColumns),
                               QStringLiteral("UPDATE %1 SET %2 = 0 WHERE OrderNo = :OrderNo").arg(kind.csTable, executed)}) {
        if (auto done = copy.connection().execute(sql, key); !done)
            return Status::failure(done.error());
    }
    return {};
}

// A missing number counts as reversed: there is no generated bill to negate, and callers skip
// their work in both cases.
Result<bool> reversedOnItsOwn(OrderSteps &steps, const QString &table, const QString &billNo)
{
    if (billNo.isEmpty())
        return true;
    return bills::GetBillFlag(steps.connection(), table, QStringLiteral("HasRed"), billNo);
}

// The negated stock bill, unless the audit's stock bill was reversed on its own already;
// gives the red stock bill's number, empty when none was made.
Result<QString> reverseStock(OrderSteps &steps, const QString &memo)
{
    using R = Result<QString>;
    const posting::TradeTables &t = steps.tables();
    // The link on the copy names the stock bill generated by the original's audit, not the red one
    // made below.
    const QString audited = steps.stockLink();
    // The number is taken before the test, so a skipped red bill leaves a gap in the series.
    auto taken = TakeBillNo(steps.connection(), steps.login(), t.stockBill);
    if (!taken)
        return taken;
    const auto reversed = reversedOnItsOwn(steps, t.stockBill, audited);
    if (!reversed)
        return R::failure(reversed.error());
    // An empty string is a success here and tells the caller that no red stock bill exists.
    if (*reversed)
        return QString();
    if (Status st = steps.createStockBill(*taken, memo); !st)
        return R::failure(st.error());
    if (Status st = steps.postLines(MovesStockOut(steps.order())); !st)
        return R::failure(st.error());
    // As in the audit of a return, option 3 does not move the balance here.
    if (steps.option() == 1) {
        // The red amount is negative: the party's payable (receivable) shrinks for an order,
        // grows back for a return.
        if (Status st = posting::UpdatePartyBalance(steps.connection(), SideOf(steps.order()),
                                                    steps.text(t.partyKey), 0, steps.number(QStringLiteral("Amount")),
                                                    !IsReturnOrder(steps.order()));
            !st)
            return R::failure(st.error());
    }
    // Set only after the red bill is stored and posted, so that a failure before this point does
    // not mark the audited bill as reversed.
    if (Status st = SetBillHasRed(steps.connection(), t.stockBill, audited); !st)
        return R::failure(st.error());
    // Progress is taken back by the audited bill's number, since that bill is the one whose
    // quantities were counted.
    if (Status st = steps.takeBackProgress(audited); !st)
        return R::failure(st.error());
    return *taken;
}

Status reverseMoney(OrderSteps &steps, const QString &memo, const QString &redStockBill)
{
    const posting::TradeTables &t = steps.tables();
    const int option = steps.option();
    const QString audited = steps.payLink();
    const bool isReturn = IsReturnOrder(steps.order());
    QString taken;
    // For an advance the number is taken before the test below, so a skipped red bill leaves a gap
    // in the series. Option 3 takes its number after the test and leaves none.
    if (option == 2) {
        auto no = TakeBillNo(steps.connection(), steps.login(), t.payBill);
        if (!no)
            return Status::failure(no.error());
        taken = *no;
    }
    const auto reversed = reversedOnItsOwn(steps, t.payBill, audited);
    if (!reversed)
        return Status::failure(reversed.error());
    // Success without any money move: neither the account nor the advance balance is touched
    // again.
    if (*reversed)
        return {};
    if (option == 3) {
        auto no = TakeBillNo(steps.connection(), steps.login(), t.payBill);
        if (!no)
            return Status::failure(no.error());
        taken = *no;
    }
    // redStockBill is empty when the stock bill had been reversed separately; the red money bill
    // is then made without a stock bill to refer to.
    if (Status st = steps.createPayBill(taken, memo, option == 2 ? 2 : 1, !isReturn,
                                        option == 3 ? redStockBill : QString());
        !st)
        return st;
    // Red amounts are negative, so each move takes back what the audit moved.
    const double amount = steps.number(option == 2 ? QStringLiteral("PreAmount") : QStringLiteral("Amount"));
    // The account flag below is fixed at true, so the sign has to carry the direction. A purchase
    // return of 100 put 100 into the account; its red amount of -100 is used as it is and takes it
    // out. A sales return of 100 took 100 out, and -(-100) puts it back.
    const double accountMove = isReturn ? (steps.purchase() ? amount : -amount) : t.accountSign * amount;
    if (Status st = posting::UpdateAccountAmount(steps.connection(), steps.text(QStringLiteral("RePayType")), true,
                                                 accountMove);
        !st)
        return st;
    // The audit moved the advance balance by the same PreAmount, so the same flag with the
    // negative amount restores it: an order's +100 is followed by -100.
    if (option == 2) {
        if (Status st = posting::UpdatePartyBalance(steps.connection(), SideOf(steps.order()), steps.text(t.partyKey), 1,
                                                    amount, !isReturn);
            !st)
            return st;
    }
    // Without a red stock bill there is no check to credit; otherwise the negative amount settles
    // it in full.
    if (option == 3 && !redStockBill.isEmpty()) {
        const double paid = steps.number(QStringLiteral("Amount"));
        if (Status st = steps.purchase() ? posting::AddCKJHCheckPaid(steps.connection(), redStockBill, paid, 0)
                                         : posting::AddCKXSCheckPaid(steps.connection(), redStockBill, paid, 0);
            !st)
            return st;
    }
    // Left to the end, so the audited money bill is marked only once its red counterpart has been
    // posted.
    return SetBillHasRed(steps.connection(), t.payBill, audited);
}

} // namespace

Status ReverseOrder(TradeOrder order, bills::BillDocument &redCopy)
{
    if (Status st = clearExecuted(order, redCopy); !st)
        return st;
    OrderSteps steps(order, redCopy);
    if (Status st = steps.start(); !st)
        return st;
    const int option = steps.option();
    // Such an order generated no bills, so clearing the copy's progress was all there was to do.
    if (option < 1 || option > 3)
        return {};
    const auto reversedNo = steps.reversedOrderNo();
    if (!reversedNo)
        return Status::failure(reversedNo.error());
    // The memo names the order being reversed, not the red copy, so the red bills point back to
    // the original.
    const QString memo = GeneratedBillMemo(order, option, true, *reversedNo);
    QString redStockBill;
    if (option == 1 || option == 3) {
        auto red = reverseStock(steps, memo);
        if (!red)
            return Status::failure(red.error());
        redStockBill = *red;
        // The red lines carry negated quantities: the source lines' ReturnQty shrinks.
        if (IsReturnOrder(order)) {
            // The flag is the same as at audit because the sign is in the lines: a return that
            // added 5 to the source line now adds -5.
            if (Status st = MoveReturnedQuantities(order, redCopy, true); !st)
                return st;
        }
    }
    // Option 1 has no money bill, so its reversal is complete after the stock part.
    if (option == 2 || option == 3)
        return reverseMoney(steps, memo, redStockBill);
    return {};
}

} // namespace tvx::trade
