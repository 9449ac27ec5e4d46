#include "PostingBook.h"

#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/posting/FollowUpBills.h"
#include "backoffice/posting/FollowUpChecks.h"

#include <QDateTime>

#include <functional>
#include <ostream>

using namespace tvx;
using posting::TradeSide;
using test::str;

namespace {

// A source bill of one side: order (or return order) O1 of 2026-12-01 whose header totals
// (999, 888) differ from its lines' (66.5, 58), with line 1 of 5 × G1 in two colour/size rows,
// line 2 of 2 × G1 without colour/size rows, and a blank line 3.
struct Source {
    const char *name;
    TradeSide side;
    const char *table;
    int inOutTypeNo;
    double line1Cost;     // CKPrice of line 1
    double stockCKAmount; // header CKAmount of the stock bill
};

std::ostream &operator<<(std::ostream &os, const Source &s) { return os << s.name; }

class FollowUpBillsTest : public ::testing::TestWithParam<Source> {
protected:
    void store(const Source &s, const char *orderNo = "O1", double sign = 1)
    {
        const posting::TradeTables &t = posting::tradeTables(s.side);
        const QString table = QLatin1String(s.table);
        const QString no = QLatin1String(orderNo);
        book.run(QStringLiteral("INSERT INTO %1 (OrderNo, OrderDate, %2, StoreNo, DepartmentNo, EmployeeNo, Operator, PreAmount, "
                                "RePayType, Amount, %3, RecordCount, SettleTypeFlag, CheckFlag, RedFlag, RedMan) VALUES "
                                "('%4', '2026-12-01 00:00:00', '%5', 'W1', 'D1', 'E1', 'op', 30, 'A1', %6, %7, 2, 3, 1, %8, %9)")
                     .arg(table, t.partyKey, t.headerCost, no,
                          s.side == TradeSide::Purchase ? QStringLiteral("S1") : QStringLiteral("C1"))
                     .arg(999 * sign)
                     .arg(888 * sign)
                     .arg(sign < 0 ? 1 : 0)
                     .arg(sign < 0 ? QStringLiteral("'boss'") : QStringLiteral("NULL")));
        book.run(QStringLiteral("INSERT INTO %1Detail (OrderNo, SerialNo, GoodsNo, Quantity, OrigPrice, Price, Discount, %2, "
                                "TaxRate, TaxAmount, Amount, Unit, UnitRate, Memo) VALUES "
                                "('%3', 1, 'G1', %4, 11, 10, 1, %5, 0.17, 8.5, %6, 'pcs', 1, 'm1'), "
                                "('%3', 2, 'G1', %7, 4, 4, 1, %8, 0, 0, %8, 'pcs', 1, NULL), "
                                "('%3', 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)")
                     .arg(table, t.lineAmount, no)
                     .arg(5 * sign).arg(50 * sign).arg(58.5 * sign).arg(2 * sign).arg(8 * sign));
        book.run(QStringLiteral("INSERT INTO %1DetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) VALUES "
                                "('%2', 1, '001', '001', %3), ('%2', 1, '001', '002', %4)")
                     .arg(table, no).arg(3 * sign).arg(2 * sign));
        header = book.rows(QStringLiteral("SELECT * FROM %1 WHERE OrderNo = '%2'").arg(table, no));
        lines = book.rows(QStringLiteral("SELECT * FROM %1Detail WHERE OrderNo = '%2' ORDER BY SerialNo").arg(table, no));
        colorSizes = book.rows(QStringLiteral("SELECT * FROM %1DetailCS WHERE OrderNo = '%2'").arg(table, no));
    }
    posting::SourceBill source(const Source &s) { return {s.side, QLatin1String(s.table), header}; }
    Status createStockBill(const Source &s, const char *billNo = "K1")
    {
        return book.inTransaction([&]() -> Status {
            if (Status st = posting::InsertStockBill(book.db(), source(s), QLatin1String(billNo), QStringLiteral("memo"),
                                                     QStringLiteral("clerk"));
                !st)
                return st;
            return posting::InsertStockBillLines(book.db(), source(s), lines, colorSizes, QLatin1String(billNo));
        });
    }
    QDateTime today() { return QDateTime(frame::GetServerTime(book.db())->date(), QTime(0, 0)); }

    test::PostingBook book;
    db::DataSet header, lines, colorSizes;
};

TEST_P(FollowUpBillsTest, theStockBillCopiesTheSourceAndTotalsItsOwnLines)
{
    const Source s = GetParam();
    const posting::TradeTables &t = posting::tradeTables(s.side);
    store(s);
    ASSERT_TRUE(createStockBill(s));

    const db::DataSet h = book.rows(QStringLiteral("SELECT * FROM %1").arg(t.stockBill));
    ASSERT_EQ(h.rowCount(), 1);
    const std::vector<std::pair<const char *, QVariant>> expected{
        {"OrderNo", QStringLiteral("K1")}, {"OrderDate", header.value(QStringLiteral("OrderDate"))},
        {"StoreNo", QStringLiteral("W1")}, {"InOutTypeNo", s.inOutTypeNo}, {"BillOrderNo", QStringLiteral("O1")},
        {"DepartmentNo", QStringLiteral("D1")}, {"EmployeeNo", QStringLiteral("E1")}, {"Operator", QStringLiteral("op")},
        {"PayAmount", 0}, {"Amount", 66.5}, {"CKAmount", s.stockCKAmount}, {"PatchAmount", 66.5}, {"CheckFlag", 1},
        {"CheckMan", QStringLiteral("clerk")}, {"RePayType", QStringLiteral("A1")}, {"RecordCount", 2},
        {"Memo", QStringLiteral("memo")}, {"RedFlag", 0}, {"CollateType", 1}};
    for (const auto &[column, value] : expected)
        EXPECT_EQ(h.value(QLatin1String(column)).toString(), value.toString()) << column;
    EXPECT_EQ(h.text(t.partyKey), s.side == TradeSide::Purchase ? QStringLiteral("S1") : QStringLiteral("C1"));
    EXPECT_EQ(h.value(QStringLiteral("CheckDate")).toDateTime(), today());

    const db::DataSet d = book.rows(QStringLiteral("SELECT * FROM %1Detail ORDER BY SerialNo").arg(t.stockBill));
    ASSERT_EQ(d.rowCount(), 2);
    const std::vector<std::pair<const char *, QVariant>> line1{
        {"SerialNo", 1}, {"GoodsNo", QStringLiteral("G1")}, {"Quantity", 5}, {"OrigPrice", 11}, {"Price", 10},
        {"DisCount", 1}, {"TaxRate", 0.17}, {"TaxAmount", 8.5}, {"Amount", 58.5}, {"CKPrice", s.line1Cost},
        {"CKAmount", s.line1Cost * 5}, {"PatchPrice", 0}, {"PatchAmount", 0}, {"Unit", QStringLiteral("pcs")},
        {"UnitRate", 1}, {"RelatedOrderNo", QStringLiteral("O1")}, {"OrderSerialNo", 1}, {"Memo", QStringLiteral("m1")}};
    for (const auto &[column, value] : line1)
        EXPECT_EQ(d.value(0, QLatin1String(column)).toString(), value.toString()) << column;
    EXPECT_DOUBLE_EQ(d.value(0, t.lineAmount).toDouble(), 50);

    const db::DataSet cs = book.rows(
        QStringLiteral("SELECT SerialNo, ColorNo, SizeNo, Quantity FROM %1DetailCS ORDER BY SerialNo, SizeNo").arg(t.stockBill));
    ASSERT_EQ(cs.rowCount(), 2);
    EXPECT_EQ(cs.value(0, QStringLiteral("SerialNo")).toInt(), 1);
    EXPECT_DOUBLE_EQ(cs.value(0, QStringLiteral("Quantity")).toDouble(), 3);
    EXPECT_EQ(cs.text(QStringLiteral("SizeNo")), QStringLiteral("001"));
    EXPECT_DOUBLE_EQ(cs.value(1, QStringLiteral("Quantity")).toDouble(), 2);
    EXPECT_FALSE(colorSizes.isFiltered());
    EXPECT_EQ(colorSizes.rowCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(, FollowUpBillsTest,
                         ::testing::Values(Source{"purchaseOrderAtItsPrice", TradeSide::Purchase, "JHOrder", 1, 10, 58},
                                           Source{"purchaseReturnAtCost", TradeSide::Purchase, "JHReOrder", 2, 6, 42},
                                           Source{"salesOrderAtCost", TradeSide::Sales, "XSOrder", 1, 6, 42},
                                           Source{"salesReturnAtCost", TradeSide::Sales, "XSReOrder", 2, 6, 42}),
                         [](const auto &info) { return std::string(info.param.name); });

const Source PurchaseOrder{"purchaseOrder", TradeSide::Purchase, "JHOrder", 1, 10, 58};

TEST_F(FollowUpBillsTest, anAdvanceTakesThePreAmountAndAPaymentTheAmountNegatedOnRequest)
{
    store(PurchaseOrder);
    ASSERT_TRUE(book.inTransaction([&]() -> Status {
        if (Status st = posting::InsertPayBill(book.db(), source(PurchaseOrder), QStringLiteral("P1"), QStringLiteral("memo"),
                                               2, true, QStringLiteral("clerk"));
            !st)
            return st;
        if (Status st = posting::InsertPayBill(book.db(), source(PurchaseOrder), QStringLiteral("P2"), QStringLiteral("memo"),
                                               1, false, QStringLiteral("clerk"));
            !st)
            return st;
        return posting::InsertPayBillLine(book.db(), source(PurchaseOrder), QStringLiteral("P2"), QStringLiteral("K1"),
                                          QString(), false);
    }));
    const db::DataSet pay = book.rows(QStringLiteral("SELECT * FROM JHPay ORDER BY OrderNo"));
    ASSERT_EQ(pay.rowCount(), 2);
    const std::vector<std::pair<const char *, QVariant>> expected{
        {"OrderDate", header.value(QStringLiteral("OrderDate"))}, {"SupplierNo", QStringLiteral("S1")},
        {"DepartmentNo", QStringLiteral("D1")}, {"EmployeeNo", QStringLiteral("E1")}, {"Operator", QStringLiteral("op")},
        {"PayType", 2}, {"RePayType", QStringLiteral("A1")}, {"CheckFlag", 1}, {"CheckMan", QStringLiteral("clerk")},
        {"LastAmount", 0}, {"Amount", 30}, {"RecordCount", 1}, {"Memo", QStringLiteral("memo")}, {"RedFlag", 0},
        {"BillOrderNo", QStringLiteral("O1")}};
    for (const auto &[column, value] : expected)
        EXPECT_EQ(pay.value(0, QLatin1String(column)).toString(), value.toString()) << column;
    EXPECT_EQ(pay.value(0, QStringLiteral("CheckDate")).toDateTime(), today());
    EXPECT_EQ(pay.value(1, QStringLiteral("PayType")).toInt(), 1);
    EXPECT_DOUBLE_EQ(pay.value(1, QStringLiteral("Amount")).toDouble(), -999);

    const db::DataSet line = book.rows(QStringLiteral("SELECT * FROM JHPayDetail"));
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
    EXPECT_EQ(book.number("SELECT RedFlag FROM CKJHCheck"), 1);
    EXPECT_EQ(book.rows(QStringLiteral("SELECT RedMan FROM CKJHCheck")).text(QStringLiteral("RedMan")), QStringLiteral("boss"));
    EXPECT_DOUBLE_EQ(book.number("SELECT Amount FROM CKJHCheck"), -66.5);
    EXPECT_DOUBLE_EQ(book.number("SELECT SUM(Quantity) FROM CKJHCheckDetailCS WHERE OrderNo = 'K1R'"), -5);
    EXPECT_DOUBLE_EQ(book.number("SELECT SUM(Quantity) FROM CKJHCheckDetail WHERE OrderNo = 'K1R'"), -7);
}

TEST_F(FollowUpBillsTest, generatedBillsAndTheStateOfTheirSourceAreRecognised)
{
    store(PurchaseOrder);
    ASSERT_TRUE(createStockBill(PurchaseOrder));
    book.run("INSERT INTO CKJHCheck (OrderNo, SupplierNo, StoreNo, CheckFlag) VALUES ('K2', 'S1', 'W1', 1)");
    book.run("INSERT INTO JHPay (OrderNo, SupplierNo, BillOrderNo) VALUES ('P1', 'S1', 'O1')");
    db::Connection &c = book.db();
    auto stockGenerated = [&](const char *bill) {
        return *posting::SourceHasAuditedStockBill(c, QStringLiteral("CKJHCheck"), QStringLiteral("JHORder"),
                                                   QStringLiteral("CKJHCheckOrderNo"), QLatin1String(bill));
    };
    auto payGenerated = [&] {
        return *posting::SourceHasAuditedPayBill(c, QStringLiteral("JHPay"), QStringLiteral("CKJHCheck"),
                                                 QStringLiteral("JHPayOrderNo"), QStringLiteral("P1"));
    };
    EXPECT_FALSE(stockGenerated("K1")); // the order does not name it yet
    book.run("UPDATE JHOrder SET CKJHCheckOrderNo = 'K1', JHPayOrderNo = 'P1'");
    EXPECT_TRUE(stockGenerated("K1"));
    EXPECT_FALSE(stockGenerated("K2")); // entered by hand
    book.run("UPDATE JHOrder SET SettleTypeFlag = 2");
    EXPECT_FALSE(stockGenerated("K1"));

    EXPECT_FALSE(payGenerated());
    book.run("UPDATE CKJHCheck SET JHPayOrderNo = 'P1' WHERE OrderNo = 'K1'");
    EXPECT_TRUE(payGenerated());

    book.run("UPDATE JHOrder SET FinishFlag = 1");
    auto state = [&](const char *bill) {
        return *posting::GetSourceOrderState(c, QStringLiteral("CKJHCheck"), QStringLiteral("JHOrder"), QLatin1String(bill));
    };
    EXPECT_EQ(state("K1").checkFlag, 1);
    EXPECT_EQ(state("K1").finishFlag, 1);
    EXPECT_EQ(state("K1").stopFlag, 0);
    EXPECT_EQ(state("K2").finishFlag + state("K2").stopFlag, 0);
    EXPECT_EQ(state("K9").checkFlag + state("K9").finishFlag, 0);
}

TEST_F(FollowUpBillsTest, aSourceThatIsNoLongerStoredFailsTheWholeCreation)
{
    auto deleteOrder = [&] {
        ASSERT_TRUE(book.inTransaction([&]() -> Status {
            for (const char *table : {"JHOrderDetailCS", "JHOrderDetail", "JHOrder"})
                if (auto r = book.db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))); !r)
                    return Status::failure(r.error());
            return {};
        }));
    };
    // Each change is made after the window read the bill; the data sets it changes are read again.
    auto changeStored = [&](const char *sql, db::DataSet &reread, const char *table) {
        book.run(sql);
        reread = book.rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(table)));
    };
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
             db::DataSet typed(QList<db::FieldInfo>{{QStringLiteral("OrderNo")}, {QStringLiteral("SerialNo")},
                                                    {QStringLiteral("GoodsNo")}, {QStringLiteral("Quantity")}});
             typed.appendLoadedRow({QStringLiteral("O1"), 1, QStringLiteral("G1"), QStringLiteral("five")});
             lines = typed;
         }}};
    for (const Bad &bad : cases) {
        SCOPED_TRACE(bad.expected);
        deleteOrder();
        store(PurchaseOrder);
        bad.change();
        const Status st = createStockBill(PurchaseOrder);
        EXPECT_TRUE(st.error().contains(QLatin1String(bad.expected))) << str(st.error());
        EXPECT_EQ(book.number("SELECT COUNT(*) FROM CKJHCheck") + book.number("SELECT COUNT(*) FROM CKJHCheckDetail") +
                      book.number("SELECT COUNT(*) FROM CKJHCheckDetailCS"),
                  0);
    }
    const Status outside = posting::InsertStockBill(book.db(), source(PurchaseOrder), QStringLiteral("K1"), QString(),
                                                    QStringLiteral("clerk"));
    EXPECT_TRUE(outside.error().contains(QLatin1String("inside the transaction"))) << str(outside.error());
}

} // namespace
