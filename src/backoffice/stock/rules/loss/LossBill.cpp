/*
 * Describes, checks and posts the bill that takes lost goods out of a warehouse and records them
 * in that warehouse's loss. Each posting has two steps in a fixed order: the stock movement first,
 * then the loss through updateLoss, which is skipped when the stock step fails. Audit and un-audit
 * post the bill by its number, while the red copy passes its own rows to the stock step.
 */
#include "backoffice/stock/rules/loss/LossBill.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/posting/StockLinePosting.h"
#include "backoffice/stock/rules/StockBillKind.h"
#include "platform/db/Connection.h"

namespace tvx::stock {

namespace {

const QString HeaderTable = QStringLiteral("CKLose");

// P_UpdateCKLose: adds the stored bill's quantities to the warehouse's loss, or takes them off.
Status updateLoss(bills::BillDocument &bill, bool add)
{
    return Status::of(bill.connection().callProcedure(
        QStringLiteral("P_UpdateCKLose"), {{QStringLiteral("StoreNo"), HeaderText(bill, QStringLiteral("StoreNo"))},
                                           {QStringLiteral("ORderNo"), HeaderText(bill, QStringLiteral("OrderNo"))},
                                           {QStringLiteral("blnAdd"), add ? 1 : 0}}));
}

// The state change has stamped or cleared the audit already, so the procedure only posts.
Status post(bills::BillDocument &bill, bool audit)
{
    // Only the flag chosen by audit differs between the two directions: 1 for audit, 0 for
    // un-audit. The values are matched by position, so they must keep the order the call type
    // expects.
    if (Status st = posting::updateCKStock(bill.connection(),
                                           {HeaderText(bill, QStringLiteral("OrderNo")), HeaderTable, audit ? 1 : 0, 0,
                                            4, 4, bill.login().CurrentUserName},
                                           bill.login().MinusStorage);
        !st)
        return st;
    return updateLoss(bill, audit);
}

} // namespace

bills::BillKind LossBillKind()
{
    bills::BillKind kind = StockBillKind(QStringLiteral("Abandon Bill"), QStringLiteral("frmCKLose"), HeaderTable);
    kind.sumColumns = {QStringLiteral("CKAmount")};
    kind.footerColumns = {QStringLiteral("GoodsCode"), QStringLiteral("Quantity"), QStringLiteral("CKAmount")};
    kind.negatedColumns = {QStringLiteral("Quantity"), QStringLiteral("CKAmount")};
    kind.texts.notAudited = QStringLiteral("The bill  has not  audited,unable to anti-audit!");
    return kind;
}

bills::BillCheck CheckLossBill(const bills::BillDocument &bill)
{
    using Failure = bills::BillCheckFailure;
    // HeaderText trims, so a warehouse number of spaces counts as empty. The number is tested, but
    // the failure names the StoreName field.
    if (HeaderText(bill, QStringLiteral("StoreNo")).isEmpty())
        return Failure{QStringLiteral("StoreName"), QStringLiteral("Whe Warehouse can not be empty!")};
    if (bill.header.value(0, QStringLiteral("OrderDate")).isNull())
        return Failure{QStringLiteral("OrderDate"), QStringLiteral("Billing date can not be empty!")};
    if (bill.lines.isEmpty())
        return Failure{QString(), QStringLiteral("Bill list can not be empty! ")};
    return std::nullopt;
}

bills::PostingHooks LossBillPostings()
{
    return {
        [](bills::BillDocument &bill) { return post(bill, true); },
        [](bills::BillDocument &bill) { return post(bill, false); },
        [](bills::BillDocument &copy) {
            if (Status st = posting::postLinesToStock(
                    copy.connection(), copy.lines, copy.colorSizes,
                    {HeaderText(copy, QStringLiteral("StoreNo")), true, false, false, copy.login().MinusStorage});
                !st)
                return st;
            // The loss is added, not taken off, because the copy's quantities are already negated:
            // adding -3 lowers the loss by 3.
            return updateLoss(copy, true);
        },
    };
}

} // namespace tvx::stock
