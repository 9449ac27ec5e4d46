/*
 * Writes everything that one group of POS sales or returns leads to: a stock bill with its lines
 * and colour/size rows, the stock movement, a receipt that settles the bill, and the change to the
 * retail account. It works on the caller's connection and commits nothing, so the caller's
 * transaction holds the steps together. The bills refer to a fixed retail client and account,
 * which must be ensured before the first group is written. The group's side decides the bill type,
 * the texts and the direction of stock and money.
 */
#include "backoffice/trade/rules/daybalance/DayBalanceDocuments.h"

#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/BalanceUpdates.h"
#include "backoffice/posting/StockLinePosting.h"
#include "platform/db/Connection.h"

#include <cmath>
#include <utility>

namespace tvx::trade {

namespace {

constexpr auto RetailCashier = "Retail-Cashier";

// Rounds to four decimals, with halves going away from zero: 12.34567 becomes 123456.7, then
// 123457, then 12.3457. A negative amount rounds to the same figure with a minus sign.
double money(double value) { return std::round(value * 10000.0) / 10000.0; }

bool isSales(const BalanceGroup &group) { return group.side == BalanceSide::Sales; }

QString memoText(const BalanceGroup &group, const QString &workingOrderNo)
{
    return (isSales(group) ? QStringLiteral("The bill is generated from Sales Order(POS)'")
                           : QStringLiteral("The bill is generated from Sales Return Order(POS)'")) +
           workingOrderNo + QLatin1Char('\'');
}

// Passes on only whether the statement worked. The row count is dropped, so an insert that finds
// its row already present and adds nothing counts as success.
Status executed(const Result<int> &done) { return Status::of(done); }

} // namespace

DayBalanceWriter::DayBalanceWriter(db::Connection &connection, const frame::LoginContext &login, QDate checkDate,
                                   QHash<QString, BalanceGoods> goods)
    : m_connection(connection), m_login(login), m_checkDate(checkDate), m_goods(std::move(goods))
{
}

// Inserts the retail client and account only where their keys are missing, so a later run leaves
// existing rows as they are. Both are needed before any bill names them.
Status DayBalanceWriter::ensureRetailParties()
{
    if (Status st = executed(m_connection.execute(
            QStringLiteral("INSERT INTO JBClient (ClientNo, ClientCode, ClientName, PriceLevel, AccounType, PreAmount, "
                           "AdvanceAmount, NeedRecive, StopFlag, NewFlag) SELECT :ClientNo, 'RetailClient-999', "
                           "'Retail_Customer', 0, 0, 0, 0, 0, 0, 0 WHERE NOT EXISTS "
                           "(SELECT 1 FROM JBClient WHERE ClientNo = :ClientNo)"),
            {{QStringLiteral("ClientNo"), QString::fromLatin1(RetailClientNo)}}));
        !st)
        return st;
    // The account number also serves as the account's code, which is why one parameter fills both
    // columns.
    return executed(m_connection.execute(
        QStringLiteral("INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, TypeNo) "
                       "SELECT :No, :No, 'Retail Account', '21120015' WHERE NOT EXISTS "
                       "(SELECT 1 FROM JBAccountDetail WHERE AccSubjectNo = :No)"),
        {{QStringLiteral("No"), QString::fromLatin1(RetailAccountNo)}}));
}

// Fetches the numbers first, because the bill, the receipt and their memos refer to each other by
// them. Then come the bill, the stock, the receipt and the account; the first failure ends the
// sequence, and undoing the earlier steps is left to the caller's transaction.
Result<BalanceDocuments> DayBalanceWriter::write(const BalanceGroup &group)
{
    using R = Result<BalanceDocuments>;
    BalanceDocuments numbers;
    // Each pair joins a number series to the field it fills through a pointer. The working order
    // number gets no row of its own here; it is quoted in the memos and handed back to the caller.
    for (auto [series, number] : {std::pair{isSales(group) ? "XSOrder" : "XSReOrder", &numbers.workingOrderNo},
                                  std::pair{"CKXSCheck", &numbers.salesBillNo},
                                  std::pair{"XSReceive", &numbers.receiptNo}}) {
        auto taken = frame::GetNextBillNo(m_connection, m_login, QString::fromLatin1(series), true);
        if (!taken)
            return R::failure(taken.error());
        *number = *taken;
    }
    if (Status st = insertBill(group, numbers); !st)
        return R::failure(st.error());
    if (Status st = postStock(group); !st)
        return R::failure(st.error());
    if (Status st = insertReceipt(group, numbers); !st)
        return R::failure(st.error());
    // An amount of 100 with a deduction of 5 gives 95. The sign is not turned for a return, since
    // the side is passed on as a separate flag.
    const double received = money(group.amount - group.deduction);
    if (Status st = posting::UpdateAccountAmount(m_connection, QString::fromLatin1(RetailAccountNo), isSales(group),
                                                 received);
        !st)
        return R::failure(st.error());
    return numbers;
}

// Stores the lines before the header, because the header carries the cost total that is summed up
// on the way.
Status DayBalanceWriter::insertBill(const BalanceGroup &group, const BalanceDocuments &numbers)
{
    double ckTotal = 0;
    int serialNo = 0;
    for (const GroupLine &line : group.lines) {
        // Lines are numbered from 1 in the group's order. The stock posting counts the same list
        // in the same way, so both use the same number for a line.
        ++serialNo;
        for (const GroupColorSize &cs : line.colorSizes)
            if (Status st = executed(m_connection.execute(
                    QStringLiteral("INSERT INTO CKXSCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) "
                                   "VALUES (:OrderNo, :SerialNo, :ColorNo, :SizeNo, :Quantity)"),
                    {{QStringLiteral("OrderNo"), numbers.salesBillNo},
                     {QStringLiteral("SerialNo"), serialNo},
                     {QStringLiteral("ColorNo"), cs.colorNo},
                     {QStringLiteral("SizeNo"), cs.sizeNo},
                     {QStringLiteral("Quantity"), cs.quantity}}));
                !st)
                return st;
        // QHash::value gives a default entry for goods that are not in the map, so a missing key
        // raises no error here.
        const double ckPrice = m_goods.value(line.goodsNo).costPrice;
        // The cost is rounded per line before it is added, so the header agrees with the stored
        // lines: two lines of 3 pieces at 1.11111 are 3.3333 each and 6.6666 together, not 6.6667.
        const double ckAmount = money(line.quantity * ckPrice);
        ckTotal += ckAmount;
        // Sale amount and amount share one parameter because the tax is written as 0. The line's
        // own number is also used as its order line number.
        if (Status st = executed(m_connection.execute(
                QStringLiteral("INSERT INTO CKXSCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, Price, Discount, "
                               "OrigPrice, SaleAmount, TaxAmount, Amount, CKPrice, CKAmount, PatchPrice, PatchAmount, "
                               "UnitRate, RelatedOrderNo, OrderSerialNo, Memo) VALUES (:OrderNo, :SerialNo, :GoodsNo, "
                               ":Quantity, :Price, :Discount, :OrigPrice, :Amount, 0, :Amount, :CKPrice, :CKAmount, 0, "
                               "0, 1, '', :SerialNo, :Memo)"),
                {{QStringLiteral("OrderNo"), numbers.salesBillNo},
                 {QStringLiteral("SerialNo"), serialNo},
                 {QStringLiteral("GoodsNo"), line.goodsNo},
                 {QStringLiteral("Quantity"), line.quantity},
                 {QStringLiteral("Price"), line.price},
                 {QStringLiteral("Discount"), line.discount},
                 {QStringLiteral("OrigPrice"), line.origPrice()},
                 {QStringLiteral("Amount"), money(line.amount)},
                 {QStringLiteral("CKPrice"), ckPrice},
                 {QStringLiteral("CKAmount"), ckAmount},
                 {QStringLiteral("Memo"), line.memo}}));
            !st)
            return st;
    }
    // The header is stored as already audited, so stock and account have to be moved by this class
    // itself. The bill carries the day of the POS sales, while the audit date is the one given to
    // the writer. With an amount of 100 and a deduction of 5, it shows 95 paid and 5 adjusted.
    return executed(m_connection.execute(
        QStringLiteral("INSERT INTO CKXSCheck (OrderNo, OrderDate, ClientNo, StoreNo, EmployeeNo, Operator, RePayType, "
                       "InOutTypeNo, BillOrderNo, CollateType, Amount, CKAmount, PayAmount, AdjustAmount, PatchAmount, "
                       "CheckFlag, CheckMan, CheckDate, Memo) VALUES (:OrderNo, :OrderDate, :ClientNo, :StoreNo, "
                       ":EmployeeNo, :Operator, :RePayType, :InOutTypeNo, '', 1, :Amount, :CKAmount, :PayAmount, "
                       ":AdjustAmount, 0, 1, :CheckMan, :CheckDate, :Memo)"),
        {{QStringLiteral("OrderNo"), numbers.salesBillNo},
         {QStringLiteral("OrderDate"), group.key.day},
         {QStringLiteral("ClientNo"), QString::fromLatin1(RetailClientNo)},
         {QStringLiteral("StoreNo"), group.key.storeNo},
         {QStringLiteral("EmployeeNo"), group.key.employeeNo},
         {QStringLiteral("Operator"), QString::fromLatin1(RetailCashier)},
         {QStringLiteral("RePayType"), QString::fromLatin1(RetailAccountNo)},
         {QStringLiteral("InOutTypeNo"), isSales(group) ? 1 : 2},
         {QStringLiteral("Amount"), money(group.amount)},
         {QStringLiteral("CKAmount"), money(ckTotal)},
         {QStringLiteral("PayAmount"), money(group.amount - group.deduction)},
         {QStringLiteral("AdjustAmount"), money(group.deduction)},
         {QStringLiteral("CheckMan"), m_login.CurrentUserName},
         {QStringLiteral("CheckDate"), m_checkDate},
         {QStringLiteral("Memo"), memoText(group, numbers.workingOrderNo)}}));
}

Status DayBalanceWriter::postStock(const BalanceGroup &group)
{
    // The first flag tells a sale from a return; the second asks for negative stock to be refused
    // unless the login's MinusStorage allows it.
    const posting::StockDirection direction{isSales(group), !m_login.MinusStorage, false};
    int serialNo = 0;
    for (const GroupLine &line : group.lines) {
        posting::StockLine stock;
        stock.serialNo = ++serialNo;
        stock.goodsNo = line.goodsNo;
        stock.goodsName = m_goods.value(line.goodsNo).name;
        stock.storeNo = group.key.storeNo;
        stock.quantity = line.quantity;
        for (const GroupColorSize &cs : line.colorSizes)
            stock.colorSizes.append({cs.colorNo, cs.sizeNo, cs.quantity});
        // The first refused line ends the posting. Lines posted before it are not reversed here,
        // so the caller must not commit after a failure.
        if (auto posted = posting::postStockLine(m_connection, stock, direction, posting::RefusalTexts::Lines); !posted)
            return Status::failure(posted.error());
    }
    return {};
}

// Writes a receipt with a single line that points to the stock bill by its number, so that bill
// must have been numbered and stored before.
Status DayBalanceWriter::insertReceipt(const BalanceGroup &group, const BalanceDocuments &numbers)
{
    const double sign = isSales(group) ? 1.0 : -1.0;
    // The deduction is taken off the size of the amount, and the sign is set afterwards. A sale of
    // 100 with 5 deducted gives 95, a return with the same figures -95. For the sale, the receipt
    // line then stores 95 + 5 = 100 as its amount.
    const double nowCollated = money(sign * (std::abs(group.amount) - std::abs(group.deduction)));
    const QString memo = memoText(group, numbers.workingOrderNo);
    if (Status st = executed(m_connection.execute(
            QStringLiteral("INSERT INTO XSReceive (OrderNo, OrderDate, ClientNo, EmployeeNo, Operator, RePayType, "
                           "PayType, CheckFlag, CheckMan, CheckDate, LastAmount, RecordCount, Amount, TAdjustAmount, "
                           "Memo) VALUES (:OrderNo, :OrderDate, :ClientNo, :EmployeeNo, :Operator, :RePayType, 1, 1, "
                           ":CheckMan, :CheckDate, 0, 1, :Amount, :TAdjustAmount, :Memo)"),
            {{QStringLiteral("OrderNo"), numbers.receiptNo},
             {QStringLiteral("OrderDate"), group.key.day},
             {QStringLiteral("ClientNo"), QString::fromLatin1(RetailClientNo)},
             {QStringLiteral("EmployeeNo"), group.key.employeeNo},
             {QStringLiteral("Operator"), QString::fromLatin1(RetailCashier)},
             {QStringLiteral("RePayType"), QString::fromLatin1(RetailAccountNo)},
             {QStringLiteral("CheckMan"), m_login.CurrentUserName},
             {QStringLiteral("CheckDate"), m_checkDate},
             {QStringLiteral("Amount"), money(sign * group.amount)},
             {QStringLiteral("TAdjustAmount"), money(group.deduction)},
             {QStringLiteral("Memo"), memo}}));
        !st)
        return st;
    // TableType 1: the line settles a stock bill, as an un-audit of the receipt expects.
    return executed(m_connection.execute(
        QStringLiteral("INSERT INTO XSReceiveDetail (OrderNo, SerialNo, PayOrderNo, TableType, NowCollated, Adjust, "
                       "Amount, Memo) VALUES (:OrderNo, 1, :PayOrderNo, '1', :NowCollated, :Adjust, :Amount, '')"),
        {{QStringLiteral("OrderNo"), numbers.receiptNo},
         {QStringLiteral("PayOrderNo"), numbers.salesBillNo},
         {QStringLiteral("NowCollated"), nowCollated},
         {QStringLiteral("Adjust"), money(group.deduction)},
         {QStringLiteral("Amount"), money(nowCollated + group.deduction)}}));
}

} // namespace tvx::trade
