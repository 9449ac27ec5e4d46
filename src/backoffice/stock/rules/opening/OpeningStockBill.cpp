/*
 * Describes the opening stock bill and ties its state changes to stock posting. Audit and un-audit
 * pass the stored bill's number to the same posting procedure and differ in the direction flag;
 * the red copy posts the lines held in the document instead. The cost rule at the end works on a
 * single line while it is edited.
 */
#include "backoffice/stock/rules/opening/OpeningStockBill.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/posting/StockLinePosting.h"
#include "backoffice/stock/rules/StockBillKind.h"

namespace tvx::stock {

namespace {

const QString HeaderTable = QStringLiteral("CKInitStore");

// The state change has stamped or cleared the audit already, so the procedure only posts.
Status post(bills::BillDocument &bill, bool audit)
{
    // Direction 0 brings goods in and 1 takes them out, so the audit sends 0 and un-audit 1.
    return posting::updateCKStock(bill.connection(),
                                  {HeaderText(bill, QStringLiteral("OrderNo")), HeaderTable, audit ? 0 : 1, 1, 4, 4,
                                   bill.login().CurrentUserName},
                                  bill.login().MinusStorage);
}

} // namespace

bills::BillKind OpeningStockKind()
{
    bills::BillKind kind =
        StockBillKind(QStringLiteral("Input Beginning Stock"), QStringLiteral("frmInitStoreGoods"), HeaderTable);
    kind.sumColumns = {QStringLiteral("CKAmount")};
    kind.footerColumns = {QStringLiteral("GoodsCode"), QStringLiteral("Quantity"), QStringLiteral("CKAmount")};
    // CKPrice is not negated, so a red line of -3 at a cost of 10 amounts to -30 and still carries
    // the original cost price.
    kind.negatedColumns = {QStringLiteral("Quantity"), QStringLiteral("CKAmount")};
    kind.texts.emptyBill = QStringLiteral("No Data can be audited!");
    kind.texts.audited = QStringLiteral("The bill has been audited,it can not be audited again!");
    kind.texts.notAudited = QStringLiteral("The bill has not audited,unable to audited");
    kind.redMemo = QStringLiteral("冲红单据[%1]");
    return kind;
}

bills::BillCheck CheckOpeningStock(const bills::BillDocument &bill)
{
    using Failure = bills::BillCheckFailure;
    if (bill.header.isEmpty() || bill.header.value(0, QStringLiteral("OrderDate")).isNull())
        return Failure{QStringLiteral("OrderDate"), QStringLiteral("Billing date can not be empty!")};
    // A warehouse number without a name is refused too; both fields have to be filled.
    if (HeaderText(bill, QStringLiteral("StoreNo")).isEmpty() || HeaderText(bill, QStringLiteral("StoreName")).isEmpty())
        return Failure{QStringLiteral("StoreName"), QStringLiteral("Warehouse can not be empty! Please choose warehouse.")};
    if (bill.lines.isEmpty())
        return Failure{QString(), QStringLiteral("Bill list can not be empty! ")};
    return std::nullopt;
}

bills::PostingHooks OpeningStockPostings()
{
    return {
        [](bills::BillDocument &bill) { return post(bill, true); },
        [](bills::BillDocument &bill) { return post(bill, false); },
        [](bills::BillDocument &copy) {
            // Posted as incoming, like the audit, because the sign is already in the lines:
            // bringing in -3 lowers the stock by 3.
            return posting::postLinesToStock(
                copy.connection(), copy.lines, copy.colorSizes,
                {HeaderText(copy, QStringLiteral("StoreNo")), false, true, true, copy.login().MinusStorage});
        },
    };
}

// Which column changed makes no difference, as the amount is worked out from the line's present
// values: 4 at a cost of 2.5 gives 10.
Status OpeningCostChanged(bills::LineRow &row, bills::LineColumn)
{
    row.put(bills::LineColumn::CKAmount, row.number(bills::LineColumn::Quantity) * row.number(bills::LineColumn::CKPrice));
    return row.status();
}

} // namespace tvx::stock
