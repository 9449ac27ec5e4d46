/*
 * Defines what sets a warehouse transfer apart from other stock bills: its table and columns, the
 * checks on the entered bill, and the stock movements behind audit, un-audit and red copy. Audit
 * and un-audit hand the stored bill's number to the posting procedure once per warehouse, while
 * the red copy posts the lines held in the document. Both routes stop at the first failed call, so
 * undoing a half-done transfer is left to the caller's transaction.
 */
#include "backoffice/stock/rules/move/StockTransferBill.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/posting/StockLinePosting.h"
#include "backoffice/stock/rules/StockBillKind.h"

namespace tvx::stock {

namespace {

const QString HeaderTable = QStringLiteral("CKMove");
const QString OutStore = QStringLiteral("OutStoreNo");
const QString InStore = QStringLiteral("InStoreNo");

// Ignores letter case, so W01 and w01 are one warehouse. Two empty numbers also compare as the
// same, which is why the bill check tests both for content before it comes here.
bool sameWarehouse(const bills::BillDocument &bill)
{
    return HeaderText(bill, OutStore).compare(HeaderText(bill, InStore), Qt::CaseInsensitive) == 0;
}

// Both sides of the stored bill; `audit` false moves them back. The state change has
// stamped or cleared the audit already, so the procedure only posts.
Status moveBothSides(bills::BillDocument &bill, bool audit)
{
    const QString orderNo = HeaderText(bill, QStringLiteral("OrderNo"));
    const bool minusStorage = bill.login().MinusStorage;
    const QString checkMan = bill.login().CurrentUserName;
    // The third value is the direction, 1 for out and 0 for in, and the two calls carry opposite
    // ones. An audit sends 1 then 0, un-audit 0 then 1, so the same pair of calls reverses itself.
    if (Status st = posting::updateCKStock(bill.connection(), {orderNo, HeaderTable, audit ? 1 : 0, 0, 12, 4, checkMan},
                                           minusStorage);
        !st)
        return st;
    return posting::updateCKStock(bill.connection(), {orderNo, HeaderTable, audit ? 0 : 1, 0, 13, 4, checkMan},
                                  minusStorage);
}

Status postCopy(bills::BillDocument &copy)
{
    const bool minusStorage = copy.login().MinusStorage;
    // A line of 5 stands in the copy as -5: posted into the in-warehouse it lowers the stock there
    // by 5, and posted out of the out-warehouse it raises the stock there by 5.
    if (Status st = posting::postLinesToStock(copy.connection(), copy.lines, copy.colorSizes,
                                              {HeaderText(copy, InStore), false, false, false, minusStorage});
        !st)
        return st;
    return posting::postLinesToStock(copy.connection(), copy.lines, copy.colorSizes,
                                     {HeaderText(copy, OutStore), true, false, false, minusStorage});
}

} // namespace

bills::BillKind StockTransferKind()
{
    bills::BillKind kind = StockBillKind(QStringLiteral("Warehouse Allocation Bill"), QStringLiteral("frmCKMove"), HeaderTable);
    kind.sumColumns = {QStringLiteral("Amount"), QStringLiteral("CKAmount")};
    kind.footerColumns = {QStringLiteral("GoodsCode"), QStringLiteral("Quantity"), QStringLiteral("CKAmount"),
                          QStringLiteral("Amount")};
    // The price columns are not listed, so a negated line still multiplies out: -2 at a price of 5
    // is -10.
    kind.negatedColumns = {QStringLiteral("Quantity"), QStringLiteral("CKAmount"), QStringLiteral("Amount")};
    kind.texts.notAudited = QStringLiteral("The bill  has not  audited,unable to anti-audit!");
    return kind;
}

bills::BillCheck CheckStockTransfer(const bills::BillDocument &bill)
{
    using Failure = bills::BillCheckFailure;
    if (bill.header.isEmpty() || bill.header.value(0, QStringLiteral("OrderDate")).isNull())
        return Failure{QStringLiteral("OrderDate"), QStringLiteral("Billing date can not be empty!")};
    if (HeaderText(bill, OutStore).isEmpty())
        return Failure{QStringLiteral("OutStoreName"), QStringLiteral("The Out-Warehouse date can not be empty! ")};
    if (HeaderText(bill, InStore).isEmpty())
        return Failure{QStringLiteral("InStoreName"), QStringLiteral("The In-Warehouse date can not be empty! ")};
    if (sameWarehouse(bill))
        return Failure{QStringLiteral("InStoreName"), QString::fromLatin1(SameWarehouseText)};
    if (bill.lines.isEmpty())
        return Failure{QString(), QStringLiteral("Bill list can not be empty!  ")};
    return std::nullopt;
}

bills::PostingHooks StockTransferPostings()
{
    // The hooks are matched by position: audit, un-audit, red copy.
    return {
        [](bills::BillDocument &bill) {
            // A bill stored by other means than this window's save gets the same refusal.
            if (sameWarehouse(bill))
                return Status::failure(QString::fromLatin1(SameWarehouseText));
            return moveBothSides(bill, true);
        },
        [](bills::BillDocument &bill) { return moveBothSides(bill, false); },
        [](bills::BillDocument &copy) { return postCopy(copy); },
    };
}

} // namespace tvx::stock
