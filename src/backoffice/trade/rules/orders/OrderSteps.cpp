/*
 * Carries out the database steps that order postings and their reversals are built from, for one
 * bill and one kind of order. Header values are read from the bill on demand, while goods and
 * colour/size lines are taken by start, which has to run before a step that posts or stores lines.
 * Creating a bill stores the bill first and then writes its number into the order, and later steps
 * find the bill through that link. A step stops at its first failing call and undoes nothing
 * itself, so the caller has to roll back.
 */
#include "backoffice/trade/rules/orders/OrderSteps.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/BillFields.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/FollowUpBills.h"
#include "backoffice/posting/OrderProgress.h"
#include "backoffice/posting/StockLinePosting.h"
#include "backoffice/trade/rules/orders/GeneratedBills.h"
#include "shared/routines/DataSetRoutines.h"

namespace tvx::trade {

// The bill and the side's table names are held by reference, so the bill has to outlive this
// object.
OrderSteps::OrderSteps(TradeOrder order, bills::BillDocument &bill)
    : m_order(order), m_bill(bill), m_tables(posting::tradeTables(SideOf(order)))
{
}

Status OrderSteps::start()
{
    m_lines = m_bill.lines;
    m_colorSizes = m_bill.colorSizes;
    m_bill.header.first();
    return frame::DeleteBlankRows(m_lines, m_bill.kind().blankColumn);
}

db::Connection &OrderSteps::connection() { return m_bill.connection(); }

const frame::LoginContext &OrderSteps::login() const { return m_bill.login(); }

// A null or non-numeric flag reads as 0, which is none of the options 1 to 3 that the un-audit
// branches on.
int OrderSteps::option() const { return m_bill.header.value(0, QStringLiteral("SettleTypeFlag")).toInt(); }

double OrderSteps::number(const QString &field) const { return m_bill.header.value(0, field).toDouble(); }

QString OrderSteps::text(const QString &field) const { return m_bill.header.value(0, field).toString(); }

Status OrderSteps::createStockBill(const QString &billNo, const QString &memo)
{
    const posting::SourceBill source{SideOf(m_order), m_bill.kind().headerTable, m_bill.header};
    if (Status st = posting::InsertStockBill(connection(), source, billNo, memo, m_bill.login().CurrentUserName); !st)
        return st;
    if (Status st = posting::InsertStockBillLines(connection(), source, m_lines, m_colorSizes, billNo); !st)
        return st;
    // The link is written last, so the order names the stock bill only after its header and lines
    // went in.
    return setOrderField(m_tables.orderStockLink, billNo);
}

Status OrderSteps::createPayBill(const QString &billNo, const QString &memo, int payType, bool positive,
                                 const QString &settledBill)
{
    const posting::SourceBill source{SideOf(m_order), m_bill.kind().headerTable, m_bill.header};
    if (Status st =
            posting::InsertPayBill(connection(), source, billNo, memo, payType, positive, m_bill.login().CurrentUserName);
        !st)
        return st;
    // Settling stock bill S1 with payment P1 adds a line for S1 to P1 and writes P1 into S1's link
    // field; the order gets P1 in the field of the same name below. Without a settled bill only
    // the order is linked.
    if (!settledBill.isEmpty()) {
        if (Status st = posting::InsertPayBillLine(connection(), source, billNo, settledBill, QString(), positive); !st)
            return st;
        if (Status st = bills::SetBillFieldValue(connection(), m_tables.stockBill, settledBill, billNo, m_tables.payLink);
            !st)
            return st;
    }
    return setOrderField(m_tables.payLink, billNo);
}

Result<QString> OrderSteps::generateStockBill(const QString &memo)
{
    // The number is taken first because the bill's header, its lines and the order's link all
    // carry it.
    auto taken = TakeBillNo(connection(), login(), m_tables.stockBill);
    if (!taken)
        return taken;
    if (Status st = createStockBill(*taken, memo); !st)
        return Result<QString>::failure(st.error());
    return taken;
}

Result<QString> OrderSteps::generatePayBill(const QString &memo, int payType, bool positive, const QString &settledBill)
{
    auto taken = TakeBillNo(connection(), login(), m_tables.payBill);
    if (!taken)
        return taken;
    if (Status st = createPayBill(*taken, memo, payType, positive, settledBill); !st)
        return Result<QString>::failure(st.error());
    return taken;
}

Status OrderSteps::postLines(bool out)
{
    posting::LinesToStock posting;
    posting.storeNo = text(QStringLiteral("StoreNo"));
    posting.out = out;
    posting.updateCost = purchase();
    posting.minusStorage = m_bill.login().MinusStorage;
    return posting::postLinesToStock(connection(), m_lines, m_colorSizes, posting);
}

Status OrderSteps::moveOwnProgress(bool add)
{
    return posting::updateJXOrderFinish(connection(), m_lines, m_colorSizes, add, ProgressFlagOf(m_order),
                                        posting::OrderLineKind::Own);
}

Status OrderSteps::takeBackProgress(const QString &stockBillNo)
{
    // The rows come from the stored bill, not from m_lines, so this has to run while that bill
    // still exists. Its lines point back to the order they came from, hence the Related kind,
    // where moveOwnProgress uses Own.
    const auto lines = StoredBillRows(connection(), m_tables.stockBill + QStringLiteral("Detail"), stockBillNo);
    if (!lines)
        return Status::failure(lines.error());
    const auto colorSizes = StoredBillRows(connection(), m_tables.stockBill + QStringLiteral("DetailCS"), stockBillNo);
    if (!colorSizes)
        return Status::failure(colorSizes.error());
    return posting::updateJXOrderFinish(connection(), *lines, *colorSizes, false, ProgressFlagOf(m_order),
                                        posting::OrderLineKind::Related);
}

Status OrderSteps::setOrderField(const QString &field, const QString &value)
{
    // Only the stored order changes. The header in memory keeps its old value, so stockLink and
    // payLink still return what was loaded.
    return bills::SetBillFieldValue(connection(), m_bill.kind().headerTable, orderNo(), value, field);
}

Result<QString> OrderSteps::reversedOrderNo()
{
    for (const auto &[table, billNo] : {std::pair{m_tables.stockBill, stockLink()}, std::pair{m_tables.payBill, payLink()}}) {
        if (billNo.isEmpty())
            continue;
        auto source = bills::GetBillFieldValue(connection(), table, QStringLiteral("BillOrderNo"), billNo);
        // A failed read and a source that was found both end the search; only an empty BillOrderNo
        // lets the payment bill be tried after the stock bill. If neither names a source, the
        // order's own number is the answer.
        if (!source || !source->isEmpty())
            return source;
    }
    return orderNo();
}

} // namespace tvx::trade
