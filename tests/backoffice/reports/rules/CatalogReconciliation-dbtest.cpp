/*
 * Checks the stored report queries against a real database: a summary must agree with the list
 * behind it, and the stock alarms must pick the right goods. The fixture creates the book schema
 * in a scratch catalog and seeds it once. Its open() then takes the path from a module's SQL key
 * to a data set. The first test follows the drill-down from each summary row to its lines and adds
 * them up, while the second adds goods with thresholds of its own and reads the two alarm queries.
 */
#include "backoffice/reports/rules/QueryMembers.h"
#include "backoffice/reports/rules/QueryWhere.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tvx;

namespace {

// Turns Qt text into a type that GoogleTest prints readably in its messages.
std::string str(const QString &s) { return s.toStdString(); }

// Bills with several lines, and lines of one expense code across the three expense series
// and of one goods across two stocktaking methods and two POS bills.
const char *const Seed =
    "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES ('RS1', 'R01', 'O''Neil');"
    "INSERT INTO JBClient (ClientNo, ClientCode, ClientName) VALUES ('RC1', 'R01', 'Bee');"
    "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('RT1', 'R01', 'Main');"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES ('RG1', 'R01', 'Pen');"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES ('RG2', 'R''02', 'Ink');"
    "INSERT INTO JBExpenseType (TypeNo, TypeCode, TypeName, ParentNo, AutoCode) VALUES ('RE', 'RE', 'Fees', '0', 'RE');"
    "INSERT INTO JBExpense (ExpenseNo, ExpenseCode, ExpenseName, TypeNo) VALUES ('RE1', 'E1', 'Freight', 'RE');"
    "INSERT INTO JHOrder (OrderNo, OrderDate, SupplierNo, StoreNo) VALUES ('PO1', CURRENT_DATE, 'RS1', 'RT1');"
    "INSERT INTO JHOrder (OrderNo, OrderDate, SupplierNo, StoreNo) VALUES ('PO''2', CURRENT_DATE, 'RS1', 'RT1');"
    "INSERT INTO JHOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, BuyAmount, TaxAmount, Amount) VALUES ('PO1', 1, "
    "'RG1', 2, 18, 2, 20);"
    "INSERT INTO JHOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, BuyAmount, TaxAmount, Amount) VALUES ('PO1', 2, "
    "'RG2', 3, 27, 3, 30);"
    "INSERT INTO JHOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, BuyAmount, TaxAmount, Amount) VALUES ('PO''2', "
    "1, 'RG1', 1, 4, 1, 5);"
    "INSERT INTO CKXSCheck (OrderNo, OrderDate, ClientNo, StoreNo) VALUES ('XS1', CURRENT_DATE, 'RC1', 'RT1');"
    "INSERT INTO CKXSCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, CKAmount, Amount) VALUES ('XS1', 1, 'RG1', 1, "
    "3, 9);"
    "INSERT INTO CKXSCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, CKAmount, Amount) VALUES ('XS1', 2, 'RG2', 4, "
    "6, 12);"
    "INSERT INTO CKCheck (OrderNo, OrderDate, StoreNo) VALUES ('ST1', CURRENT_DATE, 'RT1');"
    "INSERT INTO CKWholeCheck (OrderNo, OrderDate, StoreNo) VALUES ('WC1', CURRENT_DATE, 'RT1');"
    "INSERT INTO CKCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, RealQuantity, AccountQuantity) VALUES ('ST1', 1, "
    "'RG1', 1, 5, 4);"
    "INSERT INTO CKCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, RealQuantity, AccountQuantity) VALUES ('ST1', 2, "
    "'RG2', -2, 1, 3);"
    "INSERT INTO CKWholeCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, RealQuantity, AccountQuantity) VALUES "
    "('WC1', 1, 'RG1', -1, 3, 4);"
    "INSERT INTO CWInCome (OrderNo, OrderDate, RePayName, Amount) VALUES ('IC1', CURRENT_DATE, 'Till', 15);"
    "INSERT INTO CWInComeDetail (OrderNo, SerialNo, ExpenseCode, ExpenseName, Amount) VALUES ('IC1', 1, 'I1', 'Rent', "
    "10);"
    "INSERT INTO CWInComeDetail (OrderNo, SerialNo, ExpenseCode, ExpenseName, Amount) VALUES ('IC1', 2, 'I2', 'Fees', "
    "5);"
    "INSERT INTO XSExpense (OrderNo, OrderDate, ClientNo) VALUES ('XF1', CURRENT_DATE, 'RC1');"
    "INSERT INTO JHExpense (OrderNo, OrderDate, SupplierNo) VALUES ('CY1', CURRENT_DATE, 'RS1');"
    "INSERT INTO CWExpense (OrderNo, OrderDate, RePayName) VALUES ('FY1', CURRENT_DATE, 'Till');"
    "INSERT INTO XSExpenseDetail (OrderNo, SerialNo, ExpenseNo, Amount) VALUES ('XF1', 1, 'RE1', 7);"
    "INSERT INTO JHExpenseDetail (OrderNo, SerialNo, ExpenseNo, Amount) VALUES ('CY1', 1, 'RE1', 8);"
    "INSERT INTO CWExpenseDetail (OrderNo, SerialNo, ExpenseCode, ExpenseName, Amount) VALUES ('FY1', 1, 'E1', "
    "'Freight', 9);"
    "INSERT INTO CWExpenseDetail (OrderNo, SerialNo, ExpenseCode, ExpenseName, Amount) VALUES ('FY1', 2, 'E2', 'Rent', "
    "1);"
    "INSERT INTO QTShop (ShopNo, ShopCode, ShopName, StoreNo) VALUES ('RH1', 'H1', 'Corner', 'RT1');"
    "INSERT INTO QTCashier (CashierNo, CashierCode, CashierName, ShopNo) VALUES ('RQ1', 'K''1', 'Kim', 'RH1');"
    "INSERT INTO QTSaleOrder (OrderNo, OrderDate, StoreNo, ShopNo, CashierNo, CashAmount, Amount) VALUES ('Q1', "
    "CURRENT_DATE, 'RT1', 'RH1', 'RQ1', 20, 20);"
    "INSERT INTO QTSaleOrder (OrderNo, OrderDate, StoreNo, ShopNo, CashierNo, CashAmount, Amount) VALUES ('Q2', "
    "CURRENT_DATE, 'RT1', 'RH1', 'RQ1', 6, 6);"
    "INSERT INTO QTSaleOrderDetail (OrderNo, SerialNo, GoodsNo, ColorNo, SizeNo, Quantity, Price, Amount) VALUES "
    "('Q1', 1, 'RG2', '001', '001', 2, 5, 10);"
    "INSERT INTO QTSaleOrderDetail (OrderNo, SerialNo, GoodsNo, ColorNo, SizeNo, Quantity, Price, Amount) VALUES "
    "('Q1', 2, 'RG1', '001', '001', 1, 10, 10);"
    "INSERT INTO QTSaleOrderDetail (OrderNo, SerialNo, GoodsNo, ColorNo, SizeNo, Quantity, Price, Amount) VALUES "
    "('Q2', 1, 'RG2', '001', '001', 1, 6, 6)";

class CatalogReconciliationTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The schema must exist before the seed, and a
    // failure in either stops the setup with the database's message.
    static void SetUpTestSuite()
    {
        s_catalog = std::make_unique<test::ScratchCatalog>(QStringLiteral("qrecon"));
        const Status created = accountdb::createBookSchema(s_catalog->connection());
        ASSERT_TRUE(created) << str(created.error());
        const Status seeded = s_catalog->connection().executeScript(QString::fromUtf8(Seed));
        ASSERT_TRUE(seeded) << str(seeded.error());
    }
    // Drops the catalog while the program is still running normally, not during the destruction of
    // static objects.
    static void TearDownTestSuite() { s_catalog.reset(); }
    static db::Connection &db() { return s_catalog->connection(); }
    // Fetches the SQL stored under the key, puts the condition into its place and runs it. An
    // error at any stage comes back as the failed result, so the callers' checks can show its
    // text.
    static Result<db::DataSet> open(const QString &sqlKey, const frame::SqlCondition &where)
    {
        auto sql = frame::GetModuleSQL(db(), sqlKey);
        if (!sql)
            return Result<db::DataSet>::failure(sql.error());
        auto filled = frame::FillSqlCondition(*sql, where.text);
        if (!filled)
            return Result<db::DataSet>::failure(filled.error());
        // The condition's text is part of the SQL by now, but its values travel separately as
        // parameters. That is how keys such as PO'2 get through without breaking the statement.
        return db().query(*filled, where.params);
    }
    // Shared by the tests and not reset between them, so rows that one test adds remain for the
    // next. The alarm test adds goods and stock but no bills, which keeps the totals as seeded.
    static inline std::unique_ptr<test::ScratchCatalog> s_catalog;
};

// The row count is exact, so that a query returning too little cannot pass merely because there is
// nothing to compare.
struct Reconciled {
    const char *summary;
    QStringList fields;
    int rows;
};

} // namespace

// A summary row equals the sum of the list it drills into, through the hand-over the window
// builds (quotes in the keys included).
TEST_F(CatalogReconciliationTest, aSummaryRowIsTheSumOfItsDrilledList)
{
    // In the expense summary, E1 collects 7, 8 and 9 from three kinds of bill to make 24, and E2
    // has 1, hence two rows from three bills. The cashier summary joins the bills of 20 and 6 into
    // one row of 26.
    const Reconciled cases[] = {
        {"TfrmQryJHOrderTotal", {"Quantity", "BuyAmount", "TaxAmount", "Amount"}, 2},
        {"TfrmQryCKXSCheckTotal", {"Quantity", "CKAmount", "Amount"}, 1},
        {"TfrmQryCKCheckTotal", {"RealQuantity", "AccountQuantity", "Quantity"}, 2},
        {"TfrmQryCWInComeTotal", {"Amount"}, 1},
        {"TfrmQryInComeTotal", {"Amount"}, 2},
        {"TfrmQryExpenseTotal", {"Amount"}, 2},
        {"TfrmQryQTXSGoodsTotal", {"Quantity", "Amount"}, 2},
        {"TfrmQryQTXSCashierTotal", {"CashAmount", "Amount"}, 1},
    };
    for (const Reconciled &c : cases) {
        SCOPED_TRACE(c.summary);
        const reports::QueryMember *summary = reports::FindQueryMember(QString::fromLatin1(c.summary));
        ASSERT_NE(summary, nullptr);
        // The summary's drill entry names the list's class, and that class is looked up in the
        // same table. A wrong name there ends the test here.
        const reports::QueryMember *list = reports::FindQueryMember(summary->drill.className);
        ASSERT_NE(list, nullptr);
        // Both parts get a condition that is always true, so the summary covers all the seeded
        // rows and the key of the row is what narrows the list.
        reports::QueryWhere where;
        where.setFixedPart({QStringLiteral(" 1=1 "), {}});
        where.setUserPart({QStringLiteral(" 1=1 "), {}}, {});
        const auto initial = where.initial();
        ASSERT_TRUE(initial) << str(initial.error());
        auto totals = open(summary->sqlKey, *initial);
        ASSERT_TRUE(totals) << str(totals.error());
        ASSERT_EQ(totals->rowCount(), c.rows);
        for (int row = 0; row < totals->rowCount(); ++row) {
            // The key is read from the summary under rowField but filters the list under keyField,
            // as the two queries may name the column differently.
            const QVariant key = totals->value(row, summary->drill.rowField);
            SCOPED_TRACE(str(key.toString()));
            // Builds the list's condition from the same object that produced the summary's, so
            // both sides of the comparison rest on the same restrictions.
            const auto handOver = where.drillDown(summary->drill.keyField, key);
            ASSERT_TRUE(handOver) << str(handOver.error());
            auto lines = open(list->sqlKey, handOver->where);
            ASSERT_TRUE(lines) << str(lines.error());
            // An empty list would add up to 0 and could agree with a total of 0 by accident.
            ASSERT_GT(lines->rowCount(), 0);
            for (const QString &field : c.fields) {
                double sum = 0;
                // A null amount converts to 0 and so adds nothing to the sum.
                for (int line = 0; line < lines->rowCount(); ++line)
                    sum += lines->value(line, field).toDouble();
                // The check does not stop at the first difference, so one run shows all the fields
                // that disagree. The seeded amounts are whole numbers, which double adds without
                // rounding.
                EXPECT_DOUBLE_EQ(sum, totals->value(row, field).toDouble()) << str(field);
            }
        }
    }
}

// The stock alarms list the goods beyond their thresholds only; no threshold, no alarm.
TEST_F(CatalogReconciliationTest, theAlarmsKeepTheGoodsBeyondTheirThresholds)
{
    // RA1 holds 2 with a minimum of 5, RA2 holds 14 with a maximum of 10, and RA3 holds -3 without
    // any threshold. The stock rows refer to store RT1 from the seed.
    ASSERT_TRUE(db().executeScript(
        QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, MinStorage, MaxStorage) VALUES ('RA1', "
                       "'A1', 'Low', 5, 50);"
                       "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, MinStorage, MaxStorage) VALUES ('RA2', "
                       "'A2', 'High', 1, 10);"
                       "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES ('RA3', 'A3', 'Free');"
                       "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('RT1', 'RA1', 2);"
                       "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('RT1', 'RA2', 14);"
                       "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('RT1', 'RA3', -3)")));
    // The stored SQL has a place for a condition that must be filled, so asking for all rows still
    // takes one that is always true.
    const frame::SqlCondition all{QStringLiteral("1=1"), {}};
    auto lack = open(QStringLiteral("SQLQryCKGoodsLack"), all);
    ASSERT_TRUE(lack) << str(lack.error());
    // RA2 is above its minimum of 1, and RA3 stays out although its stock is negative, because it
    // has no minimum to fall below.
    ASSERT_EQ(lack->rowCount(), 1);
    EXPECT_EQ(str(lack->value(0, "GoodsCode").toString()), "A1");
    // The minimum of 5 less the 2 in stock.
    EXPECT_DOUBLE_EQ(lack->value(0, "LackQuantity").toDouble(), 3);
    auto over = open(QStringLiteral("SQLQryCKGoodsAlarm"), all);
    ASSERT_TRUE(over) << str(over.error());
    // RA1 is far below its maximum of 50, so RA2 is the one left.
    ASSERT_EQ(over->rowCount(), 1);
    EXPECT_EQ(str(over->value(0, "GoodsCode").toString()), "A2");
    // The 14 in stock less the maximum of 10.
    EXPECT_DOUBLE_EQ(over->value(0, "OverQuantity").toDouble(), 4);
}
