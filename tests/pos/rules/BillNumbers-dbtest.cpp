/*
 * Checks against a real database how bill numbers and table keys are drawn. The fixture creates
 * the numbering table with one series, and the tests draw from it through next or call the
 * functions directly. They cover a change of day, growth past five digits, a missing series and
 * two connections drawing at once.
 */
#include "pos/rules/BillNumbers.h"
#include "pos/rules/LocalStore.h"

#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QSet>

#include <thread>

using namespace tvx;
using namespace tvx::pos;

namespace {

// The numbering table of the local file on the test server, with its shipped series.
class BillNumbersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db().executeScript(db().dialect().translateDdl(LocalTableDdl(QStringLiteral("QTBill")))));
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO QTBill (BillName, PreNo, BillDate, BillLine) "
                                                "VALUES ('SaleOrder', 'XS', NULL, 1)")));
    }
    db::Connection &db() { return m_catalog.connection(); }
    // An error fails the test with its text and also gives an empty string, so the caller's
    // comparison fails as well.
    QString next(const QDate &today)
    {
        auto number = GetBillNo(db(), QStringLiteral("SaleOrder"), QStringLiteral("S01"), today);
        EXPECT_TRUE(number) << number.error().toStdString();
        return number.valueOr({});
    }
    test::ScratchCatalog m_catalog{QStringLiteral("billno")};
};

TEST_F(BillNumbersTest, NumbersRollOverOnANewDayAndKeepCountingWhenTheDateGoesBack)
{
    const QDate day(2026, 5, 6);
    EXPECT_EQ(next(day), QStringLiteral("XSS012026050600001"));
    EXPECT_EQ(next(day), QStringLiteral("XSS012026050600002"));
    EXPECT_EQ(next(day.addDays(1)), QStringLiteral("XSS012026050700001"));
    // The series stays on its later day and goes on to 00002. Returning to the 6th would hand out
    // 00001 of that day again.
    EXPECT_EQ(next(day), QStringLiteral("XSS012026050700002"));
}

TEST_F(BillNumbersTest, TheLinePartGrowsToSixDigits)
{
    // BillLine holds the next line to give: 99999 goes out first, then 100000, as five digits are
    // a minimum width.
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE QTBill SET BillDate = :d, BillLine = 99999"),
                             {{QStringLiteral("d"), QDate(2026, 5, 6).startOfDay()}}));
    EXPECT_EQ(next(QDate(2026, 5, 6)), QStringLiteral("XSS012026050699999"));
    EXPECT_EQ(next(QDate(2026, 5, 6)), QStringLiteral("XSS0120260506100000"));
}

TEST_F(BillNumbersTest, AMissingSeriesGivesAnEmptyNumber)
{
    auto number = GetBillNo(db(), QStringLiteral("NoSuchSeries"), QStringLiteral("S01"), QDate(2026, 5, 6));
    // A missing series is no error, so a caller has to test for an empty number too.
    ASSERT_TRUE(number);
    EXPECT_TRUE(number->isEmpty());
}

TEST_F(BillNumbersTest, TwoConnectionsNeverGetOneNumber)
{
    constexpr int PerConnection = 40;
    QStringList taken[2];
    QString failures[2];
    // Each thread has its own connection and writes only to its own array slot, so no lock is
    // needed. The slots are read after both joins.
    auto take = [&](int which) {
        db::Connection own(m_catalog.params());
        if (Status st = own.open(); !st) {
            failures[which] = st.error();
            return;
        }
        for (int i = 0; i < PerConnection; ++i) {
            auto number = GetBillNo(own, QStringLiteral("SaleOrder"), QStringLiteral("S01"), QDate(2026, 5, 6));
            if (!number) {
                failures[which] = number.error();
                return;
            }
            taken[which] << *number;
        }
    };
    std::thread first(take, 0);
    std::thread second(take, 1);
    first.join();
    second.join();
    ASSERT_TRUE(failures[0].isEmpty() && failures[1].isEmpty()) << (failures[0] + failures[1]).toStdString();
    const QStringList all = taken[0] + taken[1];
    // A set drops duplicates, so 80 entries mean that all 2 * 40 numbers differ.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 2 * PerConnection);
}

TEST_F(BillNumbersTest, NewPosKeysStartAtOneAndFollowTheLargestNumber)
{
    ASSERT_TRUE(db().executeScript(QStringLiteral("CREATE TABLE Keys (KeyNo VARCHAR(10))")));
    EXPECT_EQ(GetNewPosKeyNo(db(), QStringLiteral("Keys"), QStringLiteral("KeyNo"), 4).valueOr({}), QStringLiteral("0001"));
    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO Keys (KeyNo) VALUES ('0001'), ('0009')")));
    // The length pads only the first key: after 0009 comes 10, not 0010.
    EXPECT_EQ(GetNewPosKeyNo(db(), QStringLiteral("Keys"), QStringLiteral("KeyNo"), 4).valueOr({}), QStringLiteral("10"));
    // A length of 7 is refused, since keys may have at most six digits.
    EXPECT_EQ(GetNewPosKeyNo(db(), QStringLiteral("Keys"), QStringLiteral("KeyNo"), 7).error(), QStringLiteral("表序号超过6位"));
    EXPECT_FALSE(GetNewPosKeyNo(db(), QStringLiteral("Keys;drop"), QStringLiteral("KeyNo"), 4));
}

} // namespace
