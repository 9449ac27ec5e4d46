/*
 * Audits an order by its settle option and supplies the hooks for all three state changes.
 * AuditOrder starts an OrderSteps, which then carries the order's fields and the generating steps
 * through the rest of the audit. Orders and return orders take separate paths, but both generate
 * the stock bill before the money bill, because with option 3 the money bill is given the stock
 * bill's number. The first failure ends the audit and is returned, with no rollback here.
 */
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/BalanceUpdates.h"
#include "backoffice/posting/PaymentPostings.h"
#include "backoffice/posting/ReturnQtyUpdates.h"
#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/trade/rules/orders/OrderPostings.h"
#include "backoffice/trade/rules/orders/OrderSteps.h"
#include "backoffice/trade/rules/orders/OrderTexts.h"
#include "backoffice/trade/rules/orders/ReturnChecks.h"
#include "backoffice/bills/rules/BillDocument.h"

namespace tvx::trade {

namespace {

// Used by both paths for option 3 only: the stock bill's check is credited with the full amount,
// because the money bill generated beside it settles it.
Status paidAtOnce(OrderSteps &steps, const QString &stockBillNo, double amount)
{
    return steps.purchase() ? posting::AddCKJHCheckPaid(steps.connection(), stockBillNo, amount, 0)
                            : posting::AddCKXSCheckPaid(steps.connection(), stockBillNo, amount, 0);
}

// Orders: the stock bill goes through the whole-bill procedure (which also moves the order's
// received or delivered quantities by the bill's links) and the money through the payable
// procedure.
Status auditOrder(OrderSteps &steps, bills::BillDocument &bill)
{
    const frame::LoginContext &login = bill.login();
    const posting::TradeSide side = SideOf(steps.order());
    const int option = steps.option();
    const QString memo = GeneratedBillMemo(steps.order(), option, false, steps.orderNo());
    QString stockBill;
    if (option == 1 || option == 3) {
        auto generated = steps.generateStockBill(memo);
        if (!generated)
            return Status::failure(generated.error());
        stockBill = *generated;
        // The procedure works on the stock bill by its number, so the bill has to be generated
        // before this call.
        const posting::StockBillCall call{stockBill, steps.tables().stockBill, steps.purchase() ? 0 : 1,
                                          steps.purchase() ? 1 : 0, ProgressFlagOf(steps.order()), 4, QString()};
        if (Status st = posting::updateCKStock(steps.connection(), call, login.MinusStorage); !st)
            return st;
    }
    // Option 1 ends here: the stock bill itself goes to the payable procedure and no money bill is
    // made.
    if (option == 1)
        return posting::UpdatePartyPay(steps.connection(), login, side,
                                       {stockBill, 0, 0, 0, 1, 0, login.CurrentUserName});
    // Option 0, like a value outside 1 to 3, has generated nothing by now and ends as a success.
    if (option != 2 && option != 3)
        return {};
    // With option 2 stockBill is still empty, so the advance stands alone; with option 3 it names
    // the bill being paid.
    auto payBill = steps.generatePayBill(memo, option == 2 ? 2 : 1, true, stockBill);
    if (!payBill)
        return Status::failure(payBill.error());
    if (Status st = posting::UpdatePartyPay(steps.connection(), login, side,
                                            {*payBill, option == 2 ? 1 : 2, option == 3 ? 1 : 0, 0, 1, 1,
                                             login.CurrentUserName});
        !st)
        return st;
    return option == 3 ? paidAtOnce(steps, stockBill, steps.number(QStringLiteral("Amount"))) : Status();
}

// Return orders: stock line by line, the party's balance directly, and their own lines
// marked executed so that no stock bill takes them a second time.
Status auditReturn(OrderSteps &steps, bills::BillDocument &bill)
{
    const posting::TradeSide side = SideOf(steps.order());
    const int option = steps.option();
    const QString memo = GeneratedBillMemo(steps.order(), option, false, steps.orderNo());
    const double amount = steps.number(QStringLiteral("Amount"));
    // A refund of a supplier's advance comes into the account, one paid to a client leaves it.
    const bool accountGains = steps.purchase();
    // Runs before anything is generated and for each option, so a return that does not fit its
    // source leaves no bills behind.
    if (Status st = CheckReturnAgainstSource(steps.order(), bill); !st)
        return st;
    QString stockBill;
    if (option == 1 || option == 3) {
        auto generated = steps.generateStockBill(memo);
        if (!generated)
            return Status::failure(generated.error());
        stockBill = *generated;
        // A purchase return moves goods out and a sales return brings them in; MovesStockOut gives
        // that direction.
        if (Status st = steps.postLines(MovesStockOut(steps.order())); !st)
            return st;
        if (option == 1) {
            // The amount is positive and the false flag makes it a decrease: a return of 100
            // lowers the party's balance by 100. Option 3 skips this because the refund is paid at
            // once through the account.
            if (Status st = posting::UpdatePartyBalance(steps.connection(), side, steps.text(steps.tables().partyKey), 0,
                                                        amount, false);
                !st)
                return st;
        }
        // Both progress moves are needed for options 1 and 3 alike, as each executes the lines;
        // option 2 moves no goods and skips them.
        if (Status st = steps.moveOwnProgress(true); !st)
            return st;
        if (Status st = MoveReturnedQuantities(steps.order(), bill, true); !st)
            return st;
    }
    if (option == 2) {
        const double advance = steps.number(QStringLiteral("PreAmount"));
        if (auto payBill = steps.generatePayBill(memo, 2, false); !payBill)
            return Status::failure(payBill.error());
        if (Status st = posting::UpdateAccountAmount(steps.connection(), steps.text(QStringLiteral("RePayType")),
                                                     accountGains, advance);
            !st)
            return st;
        // The 1 goes with PreAmount, where the goods amount above uses 0, so advances and payables
        // are moved as separate balances.
        return posting::UpdatePartyBalance(steps.connection(), side, steps.text(steps.tables().partyKey), 1, advance,
                                           false);
    }
    if (option == 3) {
        if (auto payBill = steps.generatePayBill(memo, 1, false, stockBill); !payBill)
            return Status::failure(payBill.error());
        if (Status st = posting::UpdateAccountAmount(steps.connection(), steps.text(QStringLiteral("RePayType")),
                                                     accountGains, amount);
            !st)
            return st;
        return paidAtOnce(steps, stockBill, amount);
    }
    return {};
}

} // namespace

Status AuditOrder(TradeOrder order, bills::BillDocument &bill)
{
    OrderSteps steps(order, bill);
    // The settle option, texts and numbers are read from steps on both paths, so a failed start
    // must end the audit here.
    if (Status st = steps.start(); !st)
        return st;
    return IsReturnOrder(order) ? auditReturn(steps, bill) : auditOrder(steps, bill);
}

bills::PostingHooks OrderPostings(TradeOrder order)
{
    return {[order](bills::BillDocument &bill) { return AuditOrder(order, bill); },
            [order](bills::BillDocument &bill) { return UnAuditOrder(order, bill); },
            [order](bills::BillDocument &copy) { return ReverseOrder(order, copy); }};
}

} // namespace tvx::trade
