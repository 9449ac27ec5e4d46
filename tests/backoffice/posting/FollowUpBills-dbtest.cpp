/*
 * Tests the bills that follow from an order or return order: the stock bill, the advance or
 * payment bill, and their posting to stock, party balances and the account. store writes a source
 * bill and reads it back into header, lines and colorSizes; the functions under test get these
 * data sets, so a test that changes the tables has to read them again. FollowUpRoadTest joins the
 * same functions into a whole audit and un-audit and compares the books before and after. The
 * creating calls run inside inTransaction, which InsertStockBill insists on.
 */
#include "backoffice/posting/support/PaymentTestBase.h"

#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/posting/BalanceUpdates.h"
#include "backoffice/posting/FollowUpBills.h"
#include "backoffice/posting/FollowUpChecks.h"
#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/posting/support/StockInvariant.h"

#include <QDateTime>

#include <functional>
#include <ostream>

using namespace tvx;
using posting::TradeSide;
using test::str;

namespace {

// A source bill of one side: order (or return order) O1 of 2026-12-01 whose header totals
// (999, 888) differ from its lines' (66.5, 58), with line 1 of 5 × G1 in two colour/size rows,
// line 2 of 2 × G2 (no colours or sizes) without colour/size rows, and a blank line 3.
struct Source {
    // Also becomes the suffix of the parameterised test's name, so it must be unique in its list
    // and made of letters, digits or underscores.
    const char *name;
    TradeSide side;
    const char *table;
    // The type expected on the stock bill: 1 for the two orders, 2 for the two returns.
    int inOutTypeNo;
    double line1Cost;     // CKPrice of line 1
    double stockCKAmount; // header CKAmount of the stock bill
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// the raw bytes of the struct.
std::ostream &operator<<(std::ostream &os, const Source &s) { return os << s.name; }

class FollowUpBillsTest : public test::PaymentTestBase {
protected:
    // Writes the source bill and loads the three data sets from it. A sign of -1 makes a red bill:
    // quantities and amounts are negated and RedFlag and RedMan are set, while prices, PreAmount
    // and TaxAmount keep their values. The order number must not be stored yet, which is why the
    // test that stores O1 repeatedly deletes it first.
    void store(const Source &s, const char *orderNo = "O1", double sign = 1)
    {
        const posting::TradeTables &t = posting::tradeTables(s.side);
        const QString table = QLatin1String(s.table);
        const QString no = QLatin1String(orderNo);
        // The call with several strings fills %1 to %5 in one pass; each later arg takes the
        // lowest marker left. The order of the calls therefore has to follow %6 to %9.
        run(QStringLiteral(
                "INSERT INTO %1 (OrderNo, OrderDate, %2, StoreNo, DepartmentNo, EmployeeNo, Operator, PreAmount, "
                "RePayType, Amount, %3, RecordCount, SettleTypeFlag, CheckFlag, RedFlag, RedMan) VALUES "
                "('%4', '2026-12-01 00:00:00', '%5', 'W1', 'D1', 'E1', 'op', 30, 'A1', %6, %7, 2, 3, 1, %8, %9)")
                .arg(table, t.partyKey, t.headerCost, no,
                     s.side == TradeSide::Purchase ? QStringLiteral("S1") : QStringLiteral("C1"))
                .arg(999 * sign)
                .arg(888 * sign)
                .arg(sign < 0 ? 1 : 0)
                .arg(sign < 0 ? QStringLiteral("'boss'") : QStringLiteral("NULL")));
        run(QStringLiteral(
                "INSERT INTO %1Detail (OrderNo, SerialNo, GoodsNo, Quantity, OrigPrice, Price, Discount, %2, "
                "TaxRate, TaxAmount, Amount, Unit, UnitRate, Memo) VALUES "
                "('%3', 1, 'G1', %4, 11, 10, 1, %5, 0.17, 8.5, %6, 'pcs', 1, 'm1'), "
                "('%3', 2, 'G2', %7, 4, 4, 1, %8, 0, 0, %8, 'pcs', 1, NULL), "
                "('%3', 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)")
                .arg(table, t.lineAmount, no)
                .arg(5 * sign)
                .arg(50 * sign)
                .arg(58.5 * sign)
                .arg(2 * sign)
                .arg(8 * sign));
        run(QStringLiteral("INSERT INTO %1DetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) VALUES "
                           "('%2', 1, 'R', 'S', %3), ('%2', 1, 'R', 'M', %4)")
                .arg(table, no)
                .arg(3 * sign)
                .arg(2 * sign));
        header = rows(QStringLiteral("SELECT * FROM %1 WHERE OrderNo = '%2'").arg(table, no));
        lines = rows(QStringLiteral("SELECT * FROM %1Detail WHERE OrderNo = '%2' ORDER BY SerialNo").arg(table, no));
        colorSizes = rows(QStringLiteral("SELECT * FROM %1DetailCS WHERE OrderNo = '%2'").arg(table, no));
    }
    // Built anew for each call from the current header, so a test that reads the header again
    // passes the changed one from then on.
    posting::SourceBill source(const Source &s) { return {s.side, QLatin1String(s.table), header}; }
    // Writes the stock bill's header and then its lines in one transaction. A failure in the
    // second step must take the header back as well, which the test of sources changed meanwhile
    // checks by counting rows.
    Status createStockBill(const Source &s, const char *billNo = "K1")
    {
        return inTransaction([&]() -> Status {
            if (Status st = posting::InsertStockBill(db(), source(s), QLatin1String(billNo), QStringLiteral("memo"),
                                                     QStringLiteral("clerk"));
                !st)
                return st;
            return posting::InsertStockBillLines(db(), source(s), lines, colorSizes, QLatin1String(billNo));
        });
    }
    // Midnight of the date GetServerTime gives for the test's connection. The bills' CheckDate is
    // compared with it and so has to carry no time of day.
    QDateTime today() { return QDateTime(frame::GetServerTime(db())->date(), QTime(0, 0)); }

    // The source bill as a window would hold it after reading. The creating functions work from
    // these copies, which can differ from the tables once a test changes one of the two.
    db::DataSet header, lines, colorSizes;
};

class FollowUpSources : public FollowUpBillsTest, public ::testing::WithParamInterface<Source> {};

TEST_P(FollowUpSources, theStockBillCopiesTheSourceAndTotalsItsOwnLines)
{
    const Source s = GetParam();
    const posting::TradeTables &t = posting::tradeTables(s.side);
    store(s);
    ASSERT_TRUE(createStockBill(s));

    const db::DataSet h = rows(QStringLiteral("SELECT * FROM %1").arg(t.stockBill));
    ASSERT_EQ(h.rowCount(), 1);
    // Amount and PatchAmount are the lines' 58.5 + 8 = 66.5, not the header's 999. RecordCount is
    // 2 because the blank third line does not count. BillOrderNo leads back to the source, and
    // PayAmount starts at 0.
    const std::vector<std::pair<const char *, QVariant>> expected{
        {"OrderNo", QStringLiteral("K1")},
        {"OrderDate", header.value(QStringLiteral("OrderDate"))},
        {"StoreNo", QStringLiteral("W1")},
        {"InOutTypeNo", s.inOutTypeNo},
        {"BillOrderNo", QStringLiteral("O1")},
        {"DepartmentNo", QStringLiteral("D1")},
        {"EmployeeNo", QStringLiteral("E1")},
        {"Operator", QStringLiteral("op")},
        {"PayAmount", 0},
        {"Amount", 66.5},
        {"CKAmount", s.stockCKAmount},
        {"PatchAmount", 66.5},
        {"CheckFlag", 1},
        {"CheckMan", QStringLiteral("clerk")},
        {"RePayType", QStringLiteral("A1")},
        {"RecordCount", 2},
        {"Memo", QStringLiteral("memo")},
        {"RedFlag", 0},
        {"CollateType", 1}};
    // Both sides are compared as text, so one loop serves text, number and date columns whatever
    // type the driver returns; a 1 and a 1.0 both read as "1".
    for (const auto &[column, value] : expected)
        EXPECT_EQ(h.value(QLatin1String(column)).toString(), value.toString()) << column;
    EXPECT_EQ(h.text(t.partyKey), s.side == TradeSide::Purchase ? QStringLiteral("S1") : QStringLiteral("C1"));
    EXPECT_EQ(h.value(QStringLiteral("CheckDate")).toDateTime(), today());

    const db::DataSet d = rows(QStringLiteral("SELECT * FROM %1Detail ORDER BY SerialNo").arg(t.stockBill));
    // The source has three lines; the one without goods must not reach the stock bill.
    ASSERT_EQ(d.rowCount(), 2);
    const std::vector<std::pair<const char *, QVariant>> line1{{"SerialNo", 1},
                                                               {"GoodsNo", QStringLiteral("G1")},
                                                               {"Quantity", 5},
                                                               {"OrigPrice", 11},
                                                               {"Price", 10},
                                                               {"DisCount", 1},
                                                               {"TaxRate", 0.17},
                                                               {"TaxAmount", 8.5},
                                                               {"Amount", 58.5},
                                                               {"CKPrice", s.line1Cost},
                                                               {"CKAmount", s.line1Cost * 5},
                                                               {"PatchPrice", 0},
                                                               {"PatchAmount", 0},
                                                               {"Unit", QStringLiteral("pcs")},
                                                               {"UnitRate", 1},
                                                               {"RelatedOrderNo", QStringLiteral("O1")},
                                                               {"OrderSerialNo", 1},
                                                               {"Memo", QStringLiteral("m1")}};
    for (const auto &[column, value] : line1)
        EXPECT_EQ(d.value(0, QLatin1String(column)).toString(), value.toString()) << column;
    // This column holds the amount before tax, 50, beside the 58.5 of Amount. Its name depends on
    // the side, so it cannot stand in the list above.
    EXPECT_DOUBLE_EQ(d.value(0, t.lineAmount).toDouble(), 50);

    // Sorting by SizeNo puts M with 2 pieces before S with 3, the other way round from how they
    // were inserted.
    const db::DataSet cs =
        rows(QStringLiteral("SELECT SerialNo, ColorNo, SizeNo, Quantity FROM %1DetailCS ORDER BY SerialNo, SizeNo")
                 .arg(t.stockBill));
    ASSERT_EQ(cs.rowCount(), 2);
    EXPECT_EQ(cs.value(0, QStringLiteral("SerialNo")).toInt(), 1);
    EXPECT_EQ(cs.text(QStringLiteral("SizeNo")), QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(cs.value(0, QStringLiteral("Quantity")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(cs.value(1, QStringLiteral("Quantity")).toDouble(), 3);
    // However the creation picks out the rows of one line, the caller's data set has to come back
    // unfiltered and with both rows, or the window would go on with a part of them.
    EXPECT_FALSE(colorSizes.isFiltered());
    EXPECT_EQ(colorSizes.rowCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(, FollowUpSources,
                         ::testing::Values(Source{"purchaseOrderAtItsPrice", TradeSide::Purchase, "JHOrder", 1, 10, 58},
                                           Source{"purchaseReturnAtCost", TradeSide::Purchase, "JHReOrder", 2, 6, 38},
                                           Source{"salesOrderAtCost", TradeSide::Sales, "XSOrder", 1, 6, 38},
                                           Source{"salesReturnAtCost", TradeSide::Sales, "XSReOrder", 2, 6, 38}),
                         [](const auto &info) { return std::string(info.param.name); });

// The source used by the tests that run for one case only; its values equal the first entry of the
// list above except for the name.
const Source PurchaseOrder{"purchaseOrder", TradeSide::Purchase, "JHOrder", 1, 10, 58};

// Two pay bills come from the same order. P1 has pay type 2 and takes the PreAmount 30; P2 has pay
// type 1 and takes the header Amount. The flag after the type keeps the sign when true and negates
// when false, so P2 comes to -999. Unlike the stock bill, a payment uses the header's amount and
// does not add up the lines.
TEST_F(FollowUpBillsTest, anAdvanceTakesThePreAmountAndAPaymentTheAmountNegatedOnRequest)
{
    store(PurchaseOrder);
    ASSERT_TRUE(inTransaction([&]() -> Status {
        if (Status st = posting::InsertPayBill(db(), source(PurchaseOrder), QStringLiteral("P1"),
                                               QStringLiteral("memo"), 2, true, QStringLiteral("clerk"));
            !st)
            return st;
        if (Status st = posting::InsertPayBill(db(), source(PurchaseOrder), QStringLiteral("P2"),
                                               QStringLiteral("memo"), 1, false, QStringLiteral("clerk"));
            !st)
            return st;
        // The line makes P2 pay K1. No stock bill K1 is created in this test, so the number is
        // taken as given. The last argument negates the line's amount, as it does for the bill
        // itself.
        return posting::InsertPayBillLine(db(), source(PurchaseOrder), QStringLiteral("P2"), QStringLiteral("K1"),
                                          QString(), false);
    }));
    // Sorting by OrderNo makes row 0 the advance P1 and row 1 the payment P2.
    const db::DataSet pay = rows(QStringLiteral("SELECT * FROM JHPay ORDER BY OrderNo"));
    ASSERT_EQ(pay.rowCount(), 2);
    const std::vector<std::pair<const char *, QVariant>> expected{
        {"OrderDate", header.value(QStringLiteral("OrderDate"))},
        {"SupplierNo", QStringLiteral("S1")},
        {"DepartmentNo", QStringLiteral("D1")},
        {"EmployeeNo", QStringLiteral("E1")},
        {"Operator", QStringLiteral("op")},
        {"PayType", 2},
        {"RePayType", QStringLiteral("A1")},
        {"CheckFlag", 1},
        {"CheckMan", QStringLiteral("clerk")},
        {"LastAmount", 0},
        {"Amount", 30},
        {"RecordCount", 1},
        {"Memo", QStringLiteral("memo")},
        {"RedFlag", 0},
        {"BillOrderNo", QStringLiteral("O1")}};
    for (const auto &[column, value] : expected)
        EXPECT_EQ(pay.value(0, QLatin1String(column)).toString(), value.toString()) << column;
    EXPECT_EQ(pay.value(0, QStringLiteral("CheckDate")).toDateTime(), today());
    EXPECT_EQ(pay.value(1, QStringLiteral("PayType")).toInt(), 1);
    EXPECT_DOUBLE_EQ(pay.value(1, QStringLiteral("Amount")).toDouble(), -999);

    const db::DataSet line = rows(QStringLiteral("SELECT * FROM JHPayDetail"));
    // The advance P1 gets no line, so the one row belongs to P2.
    ASSERT_EQ(line.rowCount(), 1);
    EXPECT_EQ(line.text(QStringLiteral("OrderNo")), QStringLiteral("P2"));
    EXPECT_EQ(line.value(QStringLiteral("SerialNo")).toInt(), 1);
    EXPECT_EQ(line.text(QStringLiteral("PayOrderNo")), QStringLiteral("K1"));
    EXPECT_DOUBLE_EQ(line.value(QStringLiteral("NowCollated")).toDouble(), -999);
    EXPECT_DOUBLE_EQ(line.value(QStringLiteral("Amount")).toDouble(), -999);
    EXPECT_DOUBLE_EQ(line.value(QStringLiteral("Adjust")).toDouble(), 0);
}

TEST_F(FollowUpBillsTest, aRedOrderGivesARedStockBillWithItsNegatedColourSizeRows)
{
    store(PurchaseOrder, "O1R", -1);
    ASSERT_TRUE(createStockBill(PurchaseOrder, "K1R"));
    EXPECT_EQ(number("SELECT RedFlag FROM CKJHCheck"), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT RedMan FROM CKJHCheck")).text(QStringLiteral("RedMan")),
              QStringLiteral("boss"));
    EXPECT_DOUBLE_EQ(number("SELECT Amount FROM CKJHCheck"), -66.5);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(Quantity) FROM CKJHCheckDetailCS WHERE OrderNo = 'K1R'"), -5);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(Quantity) FROM CKJHCheckDetail WHERE OrderNo = 'K1R'"), -7);
}

// Tells a bill made from an order apart from one entered by hand. The stock bill counts as
// generated when the order names it in its link column and the settle option allows it; the pay
// bill is looked up through the stock bill's link instead.
TEST_F(FollowUpBillsTest, generatedBillsAndTheStateOfTheirSourceAreRecognised)
{
    store(PurchaseOrder);
    ASSERT_TRUE(createStockBill(PurchaseOrder));
    run("INSERT INTO CKJHCheck (OrderNo, SupplierNo, StoreNo, CheckFlag) VALUES ('K2', 'S1', 'W1', 1)");
    run("INSERT INTO JHPay (OrderNo, SupplierNo, BillOrderNo) VALUES ('P1', 'S1', 'O1')");
    db::Connection &c = db();
    auto stockGenerated = [&](const char *bill) {
        return *posting::SourceHasAuditedStockBill(c, QStringLiteral("CKJHCheck"), QStringLiteral("JHORder"),
                                                   QStringLiteral("CKJHCheckOrderNo"), QLatin1String(bill));
    };
    auto payGenerated = [&] {
        return *posting::SourceHasAuditedPayBill(c, QStringLiteral("JHPay"), QStringLiteral("CKJHCheck"),
                                                 QStringLiteral("JHPayOrderNo"), QStringLiteral("P1"));
    };
    EXPECT_FALSE(stockGenerated("K1")); // the order does not name it yet
    // The order now names both follow-ups. That is enough for K1, while K2 remains a bill that no
    // order names.
    run("UPDATE JHOrder SET CKJHCheckOrderNo = 'K1', JHPayOrderNo = 'P1'");
    EXPECT_TRUE(stockGenerated("K1"));
    EXPECT_FALSE(stockGenerated("K2")); // entered by hand
    // Option 2 settles by an advance and makes no stock bill, so K1 stops counting as generated
    // although the order's link still holds its number.
    run("UPDATE JHOrder SET SettleTypeFlag = 2");
    EXPECT_FALSE(stockGenerated("K1"));

    // The order already names P1, but this query looks in CKJHCheck, so P1 counts only once the
    // stock bill K1 carries its number too.
    EXPECT_FALSE(payGenerated());
    run("UPDATE CKJHCheck SET JHPayOrderNo = 'P1' WHERE OrderNo = 'K1'");
    EXPECT_TRUE(payGenerated());

    run("UPDATE JHOrder SET FinishFlag = 1");
    // Reads the flags of the order behind a stock bill. K1 leads to O1, which is checked and,
    // since the update above, finished but not stopped. K2 has no order and K9 does not exist;
    // both give zeros instead of an error.
    auto state = [&](const char *bill) {
        return *posting::GetSourceOrderState(c, QStringLiteral("CKJHCheck"), QStringLiteral("JHOrder"),
                                             QLatin1String(bill));
    };
    EXPECT_EQ(state("K1").checkFlag, 1);
    EXPECT_EQ(state("K1").finishFlag, 1);
    EXPECT_EQ(state("K1").stopFlag, 0);
    EXPECT_EQ(state("K2").finishFlag + state("K2").stopFlag, 0);
    EXPECT_EQ(state("K9").checkFlag + state("K9").finishFlag, 0);
}

// The source can change between the moment a window reads it and the moment the follow-up is
// created. Each case makes one such change and expects a message that names the cause, with
// nothing left in the three stock bill tables.
TEST_F(FollowUpBillsTest, aSourceThatIsNoLongerStoredFailsTheWholeCreation)
{
    // Deletes from the colour/size rows up to the header, so that no row is left without the one
    // it belongs to. The data sets read earlier keep their contents.
    auto deleteOrder = [&] {
        ASSERT_TRUE(inTransaction([&]() -> Status {
            for (const char *table : {"JHOrderDetailCS", "JHOrderDetail", "JHOrder"})
                if (auto r = db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))); !r)
                    return Status::failure(r.error());
            return {};
        }));
    };
    // Each change is made after the window read the bill; the data sets it changes are read again.
    auto changeStored = [&](const char *sql, db::DataSet &reread, const char *table) {
        run(sql);
        reread = rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(table)));
    };
    // A part of the message the creation must give, and the change that causes it. The change runs
    // after store, so it finds a complete O1 and freshly loaded data sets.
    struct Bad {
        const char *expected;
        std::function<void()> change;
    };
    const std::vector<Bad> cases{
        {"deleted meanwhile", deleteOrder},
        {"goods \"G9\" of line 2 no longer exists",
         [&] { changeStored("UPDATE JHOrderDetail SET GoodsNo = 'G9' WHERE SerialNo = 2", lines, "JHOrderDetail"); }},
        {"warehouse \"W9\"", [&] { changeStored("UPDATE JHOrder SET StoreNo = 'W9'", header, "JHOrder"); }},
        {"supplier \"S9\"", [&] { changeStored("UPDATE JHOrder SET SupplierNo = 'S9'", header, "JHOrder"); }},
        {"Quantity of line 1 is not a number", [&] {
             // The text "five" reaches the creation through a data set built by hand, which takes
             // the place of lines; the stored line keeps its quantity of 5.
             db::DataSet typed(QList<db::FieldInfo>{{QStringLiteral("OrderNo")},
                                                    {QStringLiteral("SerialNo")},
                                                    {QStringLiteral("GoodsNo")},
                                                    {QStringLiteral("Quantity")}});
             typed.appendLoadedRow({QStringLiteral("O1"), 1, QStringLiteral("G1"), QStringLiteral("five")});
             lines = typed;
         }}};
    for (const Bad &bad : cases) {
        SCOPED_TRACE(bad.expected);
        // Removes what the previous case left, so that O1 can be inserted again and the three data
        // sets start from unchanged values. In the first round there is nothing to delete.
        deleteOrder();
        store(PurchaseOrder);
        bad.change();
        const Status st = createStockBill(PurchaseOrder);
        EXPECT_TRUE(st.error().contains(QLatin1String(bad.expected))) << str(st.error());
        // The sum is 0 only if the header, the lines and the colour/size rows are all absent,
        // whichever step of the creation failed.
        EXPECT_EQ(number("SELECT COUNT(*) FROM CKJHCheck") + number("SELECT COUNT(*) FROM CKJHCheckDetail") +
                      number("SELECT COUNT(*) FROM CKJHCheckDetailCS"),
                  0);
    }
    // The same call without inTransaction around it is refused, since a header written by itself
    // could not be taken back together with its lines.
    const Status outside =
        posting::InsertStockBill(db(), source(PurchaseOrder), QStringLiteral("K1"), QString(), QStringLiteral("clerk"));
    EXPECT_TRUE(outside.error().contains(QLatin1String("inside the caller's transaction"))) << str(outside.error());
}

// An order's audit by its settle option and its un-audit, the way the order bills make and
// post their follow-ups: 1 an audited stock bill posted to stock and to the party, 2 an advance,
// 3 a stock bill paid at once by a payment that settles it.
struct Road {
    const char *name;
    TradeSide side;
    // Also written to the order as SettleTypeFlag.
    int option;
    // The party's NeedPay or NeedRecive expected after the audit, by side.
    double partyBalance;
    // The party's AdvanceAmount expected after the audit.
    double partyAdvance;
    // Change expected on account A1, negative when money goes out.
    double account;
    double g2Moved; // into the warehouse
};

std::ostream &operator<<(std::ostream &os, const Road &r) { return os << r.name; }

// Joins the single steps into a whole audit and its reversal. audit stores the numbers of the new
// bills in the order's link columns, and unaudit finds the bills again through them, so header
// must hold the same order for both. Both return the first error unchanged and leave it to the
// surrounding transaction to take back the steps before it.
class FollowUpRoadTest : public FollowUpBillsTest {
protected:
    Status fail(const QString &error) { return Status::failure(error); }

    // Options 1 and 3 create a stock bill, link it and post it to stock; option 1 then posts it to
    // the party and ends there. Options 2 and 3 go on to the pay bill. Option 3 also ties the
    // payment to the stock bill and records it there as paid. It has to run inside a transaction.
    Status audit(const Source &s, int option)
    {
        const posting::TradeTables &t = posting::tradeTables(s.side);
        const bool purchase = s.side == TradeSide::Purchase;
        db::Connection &c = db();
        const QString order = header.text(QStringLiteral("OrderNo"));
        QString stockNo;
        if (option != 2) {
            // The number is drawn first because the bill, its lines, the order's link and the
            // postings all refer to it.
            const auto no = frame::GetNextBillNo(c, login, t.stockBill, true);
            if (!no)
                return fail(no.error());
            stockNo = *no;
            if (Status st =
                    posting::InsertStockBill(c, source(s), stockNo, QStringLiteral("memo"), login.CurrentUserName);
                !st)
                return st;
            if (Status st = posting::InsertStockBillLines(c, source(s), lines, colorSizes, stockNo); !st)
                return st;
            if (Status st = link(t.order, t.orderStockLink, order, stockNo); !st)
                return st;
            // The third value works as the direction: 0 brings goods into the warehouse, 1 takes
            // them out. A purchase passes 0 and G2 rises by 2, a sale passes 1 and G2 falls by 2;
            // unaudit passes the opposite.
            if (Status st = posting::updateCKStock(
                    c, {stockNo, t.stockBill, purchase ? 0 : 1, purchase ? 1 : 0, purchase ? 0 : 2, 4, QString()},
                    false);
                !st)
                return st;
            // Of the two values after the zeros, the audit passes 0 and 1 and the un-audit 1 and
            // 0. Option 3 skips this posting, so its stock bill adds nothing to the party's
            // balance here.
            if (option == 1)
                return posting::UpdatePartyPay(c, login, s.side, {stockNo, 0, 0, 0, 1, 0, login.CurrentUserName});
        }
        const auto no = frame::GetNextBillNo(c, login, t.payBill, true);
        if (!no)
            return fail(no.error());
        // Pay type 2 is the advance, which takes the PreAmount, and 1 the payment, which takes the
        // header's Amount; true keeps the sign.
        if (Status st = posting::InsertPayBill(c, source(s), *no, QStringLiteral("memo"), option == 2 ? 2 : 1, true,
                                               login.CurrentUserName);
            !st)
            return st;
        if (Status st = link(t.order, t.payLink, order, *no); !st)
            return st;
        // The link is made in both directions: the payment's line names the stock bill, and the
        // stock bill's link column names the payment.
        if (option == 3) {
            if (Status st = posting::InsertPayBillLine(c, source(s), *no, stockNo, QString(), true); !st)
                return st;
            if (Status st = link(t.stockBill, t.payLink, stockNo, *no); !st)
                return st;
        }
        // The kind is numbered the other way round from the pay type above: 1 stands for the
        // advance and 2 for the payment. The next value is 1 only for option 3, where the pay bill
        // has a line.
        if (Status st = posting::UpdatePartyPay(
                c, login, s.side, {*no, option == 2 ? 1 : 2, option == 3 ? 1 : 0, 0, 1, 1, login.CurrentUserName});
            !st)
            return st;
        if (option != 3)
            return {};
        // The paid amount is the header's, the same figure the pay bill took. It matches the stock
        // bill only if the header agrees with the lines, which the test arranges beforehand.
        const double amount = header.value(QStringLiteral("Amount")).toDouble();
        return purchase ? posting::AddCKJHCheckPaid(c, stockNo, amount, 0)
                        : posting::AddCKXSCheckPaid(c, stockNo, amount, 0);
    }

    // Undoes what audit did for the same option. Each bill is first taken out of the stock and
    // party figures and then deleted, because the postings get just its number and still need its
    // rows. The order's links are cleared at the end.
    Status unaudit(const Source &s, int option)
    {
        const posting::TradeTables &t = posting::tradeTables(s.side);
        const bool purchase = s.side == TradeSide::Purchase;
        db::Connection &c = db();
        const QString order = header.text(QStringLiteral("OrderNo"));
        // Both numbers are read before anything is removed; the order's links are the only record
        // of which bills the audit made.
        const auto links = c.query(
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE OrderNo = :o").arg(t.orderStockLink, t.payLink, t.order),
            {{QStringLiteral("o"), order}});
        if (!links)
            return fail(links.error());
        if (option != 2) {
            const QString stockNo = links->text(t.orderStockLink);
            if (Status st = posting::updateCKStock(
                    c, {stockNo, t.stockBill, purchase ? 1 : 0, purchase ? 1 : 0, purchase ? 0 : 2, 4, QString()},
                    false);
                !st)
                return st;
            if (option == 1)
                if (Status st =
                        posting::UpdatePartyPay(c, login, s.side, {stockNo, 0, 0, 1, 0, 0, login.CurrentUserName});
                    !st)
                    return st;
            // A stock bill has a colour/size table besides its lines, a pay bill does not; the
            // last argument tells the two apart.
            if (Status st = removeBill(t.stockBill, stockNo, true); !st)
                return st;
        }
        // There is no step that takes back the paid amount of option 3: it stood on the stock
        // bill, which is already deleted here.
        if (option != 1) {
            const QString payNo = links->text(t.payLink);
            if (Status st = posting::UpdatePartyPay(
                    c, login, s.side,
                    {payNo, option == 2 ? 1 : 2, option == 3 ? 1 : 0, 1, 0, 1, login.CurrentUserName});
                !st)
                return st;
            if (Status st = removeBill(t.payBill, payNo, false); !st)
                return st;
        }
        return Status::of(c.execute(QStringLiteral("UPDATE %1 SET %2 = NULL, %3 = NULL WHERE OrderNo = :o")
                                        .arg(t.order, t.orderStockLink, t.payLink),
                                    {{QStringLiteral("o"), order}}));
    }

    // Table and column names cannot be bound as SQL parameters, so they are put into the text; the
    // two numbers are bound.
    Status link(const QString &table, const QString &column, const QString &orderNo, const QString &linked)
    {
        return Status::of(db().execute(QStringLiteral("UPDATE %1 SET %2 = :l WHERE OrderNo = :o").arg(table, column),
                                       {{QStringLiteral("l"), linked}, {QStringLiteral("o"), orderNo}}));
    }
    // Deletes the dependent rows before the header: prepend puts the colour/size table in front of
    // the lines. The parameter colorSizes hides the member data set of the same name.
    Status removeBill(const QString &table, const QString &orderNo, bool colorSizes)
    {
        QStringList tables{table + QStringLiteral("Detail"), table};
        if (colorSizes)
            tables.prepend(table + QStringLiteral("DetailCS"));
        for (const QString &name : tables)
            if (auto r = db().execute(QStringLiteral("DELETE FROM %1 WHERE OrderNo = :o").arg(name),
                                      {{QStringLiteral("o"), orderNo}});
                !r)
                return fail(r.error());
        return {};
    }

    // Everything an order's follow-ups move, as text: stock, cost prices, balances, progress and
    // the bills that exist.
    QString books()
    {
        // One text line per query and three decimals per figure, so two snapshots can be compared
        // as strings. COALESCE makes a null and a 0 equal where posting and undoing may leave one
        // in place of the other. Extra rows lengthen the text, so a stock row left behind with
        // quantity 0 would show as a difference too.
        QString text;
        for (const char *sql :
             {"SELECT StoreNo, GoodsNo, Quantity FROM CKCurrStore ORDER BY StoreNo, GoodsNo",
              "SELECT StoreNo, GoodsNo, ColorNo, SizeNo, Quantity FROM CKCurrStoreCS ORDER BY StoreNo, GoodsNo, "
              "ColorNo, SizeNo",
              "SELECT GoodsNo, ROUND(CostPrice, 3) FROM JBGoods ORDER BY GoodsNo",
              "SELECT NeedPay, AdvanceAmount FROM JBSupplier WHERE SupplierNo = 'S1'",
              "SELECT NeedRecive, AdvanceAmount FROM JBClient WHERE ClientNo = 'C1'",
              "SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'",
              "SELECT SerialNo, COALESCE(InStoreQty, 0) FROM JHOrderDetail ORDER BY SerialNo",
              "SELECT SerialNo, COALESCE(OutStoreQty, 0) FROM XSOrderDetail ORDER BY SerialNo",
              "SELECT COALESCE(FinishFlag, 0) FROM JHOrder", "SELECT COALESCE(FinishFlag, 0) FROM XSOrder",
              "SELECT COUNT(*) FROM CKJHCheck", "SELECT COUNT(*) FROM CKXSCheck", "SELECT COUNT(*) FROM JHPay",
              "SELECT COUNT(*) FROM XSReceive"}) {
            const db::DataSet set = rows(QString::fromLatin1(sql));
            for (int row = 0; row < set.rowCount(); ++row)
                for (int column = 0; column < set.fieldCount(); ++column)
                    text += QString::number(set.valueAt(row, column).toDouble(), 'f', 3) + QLatin1Char(' ');
            text += QLatin1Char('\n');
        }
        return text;
    }
    // The caller chooses a column that exists on that side: NeedPay for the supplier, NeedRecive
    // for the client, AdvanceAmount for both.
    double partyFigure(TradeSide side, const char *column)
    {
        return number(
            side == TradeSide::Purchase
                ? QStringLiteral("SELECT %1 FROM JBSupplier WHERE SupplierNo = 'S1'").arg(QLatin1String(column))
                : QStringLiteral("SELECT %1 FROM JBClient WHERE ClientNo = 'C1'").arg(QLatin1String(column)));
    }
};

class FollowUpRoads : public FollowUpRoadTest, public ::testing::WithParamInterface<Road> {};

// Runs one option from a stored order through audit and un-audit. After the audit the expected
// figures are checked one by one; after the un-audit the whole snapshot has to equal the one taken
// before, including the number of bills.
TEST_P(FollowUpRoads, theOrdersFollowUpsArePostedAndItsUnAuditUndoesThemExactly)
{
    const Road r = GetParam();
    // The two costs are 0 because nothing in this test reads them.
    const Source s{r.name, r.side, r.side == TradeSide::Purchase ? "JHOrder" : "XSOrder", 1, 0, 0};
    const posting::TradeTables &t = posting::tradeTables(r.side);
    store(s);
    // The payment takes the header's Amount while the stock bill adds up its lines, so the header
    // is set from 999 to their 58.5 + 8 = 66.5 to let the two settle exactly. The header is read
    // again because the data set still holds 999.
    run(QStringLiteral("UPDATE %1 SET Amount = 66.5, SettleTypeFlag = %2").arg(t.order).arg(r.option));
    header = rows(QStringLiteral("SELECT * FROM %1").arg(t.order));
    const QString before = books();
    const double g2Before = number("SELECT Quantity FROM CKCurrStore WHERE StoreNo = 'W1' AND GoodsNo = 'G2'");

    ASSERT_TRUE(inTransaction([&] { return audit(s, r.option); }));
    EXPECT_DOUBLE_EQ(partyFigure(r.side, r.side == TradeSide::Purchase ? "NeedPay" : "NeedRecive"), r.partyBalance);
    EXPECT_DOUBLE_EQ(partyFigure(r.side, "AdvanceAmount"), r.partyAdvance);
    // The account starts at 1000, so a purchase advance of 30 leaves 970 and a sales advance 1030.
    EXPECT_DOUBLE_EQ(number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'"), 1000 + r.account);
    EXPECT_DOUBLE_EQ(number("SELECT Quantity FROM CKCurrStore WHERE StoreNo = 'W1' AND GoodsNo = 'G2'"),
                     g2Before + r.g2Moved);
    const bool stocked = r.option != 2;
    EXPECT_DOUBLE_EQ(
        number(QStringLiteral("SELECT COALESCE(%1, 0) FROM %2Detail WHERE SerialNo = 2")
                   .arg(r.side == TradeSide::Purchase ? QStringLiteral("InStoreQty") : QStringLiteral("OutStoreQty"),
                        t.order)),
        stocked ? 2 : 0);
    if (r.option == 3) {
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT PayAmount FROM %1").arg(t.stockBill)), 66.5);
        // The join finds a row only when the payment's line names the stock bill and that bill
        // names the same payment.
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1Detail d JOIN %2 k ON k.OrderNo = d.PayOrderNo "
                                        "AND k.%3 = d.OrderNo")
                             .arg(t.payBill, t.stockBill, t.payLink)),
                  1);
    }
    EXPECT_TRUE(test::stockIsConsistent(db()));

    ASSERT_TRUE(inTransaction([&] { return unaudit(s, r.option); }));
    EXPECT_EQ(str(books()), str(before));
    EXPECT_TRUE(test::stockIsConsistent(db()));
}

// The stock bill alone leaves 66.5 owed and moves 2 of G2. An advance moves the PreAmount of 30
// between account and party and no goods. A stock bill paid at once leaves the party at 0 and
// moves 66.5 on the account, out for a purchase and in for a sale.
INSTANTIATE_TEST_SUITE_P(, FollowUpRoads,
                         ::testing::Values(Road{"purchaseStock", TradeSide::Purchase, 1, 66.5, 0, 0, 2},
                                           Road{"purchaseAdvance", TradeSide::Purchase, 2, 0, 30, -30, 0},
                                           Road{"purchaseStockPaid", TradeSide::Purchase, 3, 0, 0, -66.5, 2},
                                           Road{"salesStock", TradeSide::Sales, 1, 66.5, 0, 0, -2},
                                           Road{"salesAdvance", TradeSide::Sales, 2, 0, 30, 30, 0},
                                           Road{"salesStockCollected", TradeSide::Sales, 3, 0, 0, 66.5, -2}),
                         [](const auto &info) { return std::string(info.param.name); });

// The order is deleted while header, lines and colorSizes still hold it. Option 3 has the most
// steps to take back; the stock bill, its first, already has to fail with the message.
TEST_F(FollowUpRoadTest, anOrderDeletedMeanwhileFailsTheAuditAndPostsNothing)
{
    store(PurchaseOrder);
    ASSERT_TRUE(inTransaction([&]() -> Status {
        for (const char *table : {"JHOrderDetailCS", "JHOrderDetail", "JHOrder"})
            if (auto r = db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))); !r)
                return fail(r.error());
        return {};
    }));
    // Taken after the deletion, so the comparison covers what the failed audit did and not the
    // missing order.
    const QString before = books();
    const Status st = inTransaction([&] { return audit(PurchaseOrder, 3); });
    EXPECT_TRUE(st.error().contains(QLatin1String("deleted meanwhile"))) << str(st.error());
    EXPECT_EQ(str(books()), str(before));
}

} // namespace
