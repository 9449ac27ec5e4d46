/*
 * Checks which bills the payment picker offers as open and what importing them puts on a payment
 * or receipt bill, once for purchase and once for sales. The fixture adds bills that must not be
 * offered to those seeded by its base class. The tests then go the way of the picker: stored
 * module SQL, narrowed by party and search, then the rows, then the import into the lines.
 */
#include "backoffice/trade/rules/payments/OpenBills.h"

#include "backoffice/bills/rules/pick/BillPickConditions.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/trade/rules/payments/PayBillTexts.h"

#include "backoffice/trade/rules/PayBillSupport.h"

#include <QDate>

using namespace tvx;
using test::str;
using posting::TradeSide;

namespace {

class OpenBillsTest : public test::PayBillTestBase, public ::testing::WithParamInterface<TradeSide> {
protected:
    TradeSide side() const { return GetParam(); }
    const posting::TradeTables &tables() const { return posting::tradeTables(side()); }

    void SetUp() override
    {
        PayBillTestBase::SetUp();
        const QString party = test::PayBillTestBase::party(side());
        // Not open: red, reversed, paid up by payment and adjustment, unaudited.
        for (const char *state : {"'B3', 1, 1, 0, 0, 0", "'B4', 1, 0, 1, 0, 0", "'B5', 1, 0, 0, 90, 10",
                                  "'B6', 0, 0, 0, 0, 0"})
            run(QStringLiteral("INSERT INTO %1 (OrderNo, CheckFlag, RedFlag, HasRed, PayAmount, AdjustAmount, OrderDate, "
                               "%2, Amount) VALUES (%3, CURRENT_DATE, '%4', 100)")
                    .arg(tables().stockBill, tables().partyKey, QString::fromLatin1(state), party));
        // B2 is settled in part, 30 + 5 = 35, so it must still be offered, with the rest as its
        // open amount.
        run(QStringLiteral("UPDATE %1 SET PayAmount = 30, AdjustAmount = 5 WHERE OrderNo = 'B2'").arg(tables().stockBill));
    }

    // Takes the picker's SQL by its key, builds the party condition, narrows it by the search and
    // runs both. Failures are recorded without stopping the test; empty values then stand in, so
    // the caller gets a data set in any case.
    db::DataSet openBills(const trade::OpenBillSearch &search, const QString &partyNo)
    {
        const auto sql = frame::GetModuleSQL(db(), trade::payBillTexts(side()).pickerKey);
        EXPECT_TRUE(sql && !sql->isEmpty());
        const auto condition =
            trade::OpenBillSearchCondition(side(), db().dialect(), trade::OpenBillsWhere(side(), partyNo), search);
        EXPECT_TRUE(condition) << str(condition.error());
        auto rows = bills::OpenPickRows(db(), sql.valueOr(QString()), condition.valueOr(frame::SqlCondition{}));
        EXPECT_TRUE(rows) << str(rows.error());
        return rows.valueOr(db::DataSet());
    }
    static QStringList numbers(const db::DataSet &rows)
    {
        QStringList list;
        for (int row = 0; row < rows.rowCount(); ++row)
            list << rows.value(row, QStringLiteral("PDOrderNo")).toString();
        // Sorted so that the tests do not depend on the order in which the query returns the rows.
        list.sort();
        return list;
    }
    // Covers today, the date given to the bills in SetUp, and leaves the number filter empty.
    const trade::OpenBillSearch lastWeek{QDate::currentDate().addDays(-7), QDate::currentDate(), {}};
};

// Starts with the plain search, then narrows it by number, by dates and by party.
TEST_P(OpenBillsTest, PartysOpenStockAndExpenseBillsOnly)
{
    const db::DataSet rows = openBills(lastWeek, party(side()));
    EXPECT_EQ(numbers(rows), (QStringList{"B1", "B2", "E1"}));
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.value(row, QStringLiteral("PDOrderNo")).toString() == QStringLiteral("B2")) {
            // RealPayAmount is what has been settled so far, payment and adjustment together: 30 +
            // 5.
            EXPECT_DOUBLE_EQ(rows.value(row, QStringLiteral("RealPayAmount")).toDouble(), 35);
            // TableType tells the two kinds of bill apart in the joint list: 1 for stock bills, 2
            // for expense bills.
            EXPECT_EQ(rows.value(row, QStringLiteral("TableType")).toInt(), 1);
        }
        if (rows.value(row, QStringLiteral("PDOrderNo")).toString() == QStringLiteral("E1"))
            EXPECT_EQ(rows.value(row, QStringLiteral("TableType")).toInt(), 2);
    }
    // The number is typed with blanks and in lower case and must still find B2.
    EXPECT_EQ(numbers(openBills({lastWeek.begin, lastWeek.end, QStringLiteral(" b2 ")}, party(side()))),
              (QStringList{"B2"}));
    EXPECT_TRUE(numbers(openBills({lastWeek.end.addDays(1), lastWeek.end.addDays(2), {}}, party(side()))).isEmpty());
    // The party travels as a value: SQL in it matches no party.
    EXPECT_TRUE(numbers(openBills(lastWeek, party(side()) + QStringLiteral("' OR 'x'='x"))).isEmpty());
}

// Only the start date is missing here; one given date is not enough.
TEST_P(OpenBillsTest, SearchWithoutBothDatesIsRefused)
{
    const auto condition = trade::OpenBillSearchCondition(side(), db().dialect(), trade::OpenBillsWhere(side(), "S1"),
                                                          {QDate(), QDate::currentDate(), {}});
    ASSERT_FALSE(condition);
    EXPECT_EQ(condition.error(), trade::payBillTexts(side()).datesMissing);
}

TEST_P(OpenBillsTest, ImportAddsTheOpenPartOnceAndNamesTheBillsAlreadyImported)
{
    const db::DataSet rows = openBills(lastWeek, party(side()));
    // WHERE 1=2 returns no rows but all columns, which gives an empty set of lines to import into.
    // The two extra columns are not in the detail table and are added for the picker's values.
    auto lines = db().query(QStringLiteral("SELECT a.*, '' AS PDOrderDate, '' AS StoreName FROM %1Detail a WHERE 1=2")
                                .arg(tables().payBill));
    ASSERT_TRUE(lines) << str(lines.error());
    QList<int> all;
    for (int row = 0; row < rows.rowCount(); ++row)
        all << row;
    QStringList again;
    ASSERT_TRUE(trade::ImportOpenBills(*lines, rows, all, again));
    EXPECT_TRUE(again.isEmpty());
    ASSERT_EQ(lines->rowCount(), 3);
    // The same rows again: no line is added, the call still succeeds, and `again` names the three
    // bills skipped.
    ASSERT_TRUE(trade::ImportOpenBills(*lines, rows, all, again));
    EXPECT_EQ(lines->rowCount(), 3);
    again.sort();
    EXPECT_EQ(again, (QStringList{"B1", "B2", "E1"}));
    for (int row = 0; row < lines->rowCount(); ++row) {
        const QString billNo = lines->value(row, QStringLiteral("PayOrderNo")).toString();
        // The open part is the amount less what is settled: B2 has 200 - 35 = 165, while B1 and E1
        // come in whole with 100 and 50.
        const double open = billNo == QStringLiteral("B1") ? 100 : billNo == QStringLiteral("B2") ? 165 : 50;
        EXPECT_DOUBLE_EQ(lines->value(row, QStringLiteral("NowCollated")).toDouble(), open) << str(billNo);
        EXPECT_DOUBLE_EQ(lines->value(row, QStringLiteral("Adjust")).toDouble(), 0);
        EXPECT_FALSE(lines->isNull(QStringLiteral("PDOrderDate")));
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, OpenBillsTest, ::testing::Values(TradeSide::Purchase, TradeSide::Sales));

} // namespace
