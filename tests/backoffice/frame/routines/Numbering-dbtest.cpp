/*
 * Checks how bill numbers, table keys, item codes and download stamps are drawn from the database,
 * first by one caller and then by concurrent writers. The fixture gives each test a scratch
 * catalogue with two tables and a login whose fields shape the numbers. Bill numbers come from a
 * counter row that a committing call moves forward. Keys, codes and stamps come from the rows
 * already in the table, so a drawn value is taken only once the caller has inserted it. The
 * concurrent tests repeat the drawing in one transaction per save and look for duplicates.
 */
#include "backoffice/frame/routines/numbering/Numbering.h"

#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/ConnectionProbes.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDate>

#include <functional>
#include <optional>
#include <set>
#include <thread>
#include <vector>

using namespace tvx;

namespace {

// PreNo is unique, so two series in one test need different prefixes. The script goes through
// translateDdl because PostgreSQL has no DATETIME type.
const QString Tables = QStringLiteral(
    "CREATE TABLE JBBill (BillName VARCHAR(30) NOT NULL PRIMARY KEY, PreNo VARCHAR(10) NOT NULL UNIQUE, "
    "OrderNo INTEGER, BillLine INTEGER, BillDate DATETIME, BillCount INTEGER);"
    "CREATE TABLE Items (ItemNo VARCHAR(20) NOT NULL PRIMARY KEY, ItemCode VARCHAR(20), DownLogNo INTEGER)");

std::string str(const QString &s) { return s.toStdString(); }

class NumberingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db().executeScript(db().dialect().translateDdl(Tables)));
        // A running number is this organisation number, the series prefix and the padded counter:
        // 1001, XS and 000042. GetBillType 0 gives dated numbers instead, which carry no
        // organisation number; the other values used here, 1 and 2, give running ones.
        login.OrgDptNo = QStringLiteral("1001");
        login.OrderNoLength = 6;
        login.GetBillType = 1;
    }
    db::Connection &db() { return m_catalog.connection(); }

    // An argument left out is an invalid QVariant and stands for a series that was never used,
    // whose first number is 1.
    void addSeries(const QString &name, const QString &preNo, const QVariant &orderNo = {},
                   const QVariant &billLine = {}, const QVariant &billDate = {})
    {
        auto r = db().execute(QStringLiteral("INSERT INTO JBBill (BillName, PreNo, OrderNo, BillLine, BillDate) "
                                             "VALUES (:n, :p, :o, :l, :d)"),
                              {{"n", name}, {"p", preNo}, {"o", orderNo}, {"l", billLine}, {"d", billDate}});
        // A failed ASSERT leaves only this helper. The calling test runs on, and the message
        // printed here tells why its later expectations fail.
        ASSERT_TRUE(r) << str(r.error());
    }
    void addItems(const QStringList &keys)
    {
        // Both columns get the same text, so this one helper feeds the key tests and the code
        // tests.
        for (const QString &k : keys)
            ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo, ItemCode) VALUES (:k, :k)"), {{"k", k}}));
    }
    // Dated numbers follow the server's clock, which can differ from that of the machine running
    // the test, so the expected day is asked from the server too. A failed query gives an invalid
    // date.
    QDate serverToday()
    {
        const auto d = db().scalar(QStringLiteral("SELECT %1").arg(db().dialect().dayOf(db().dialect().now())));
        return d ? d->toDate() : QDate();
    }
    // Without commit the number is only looked at and the series stays where it is. A failure is
    // recorded and turned into a text that no expected number equals, so the test can go on to its
    // next comparison.
    QString next(const QString &series, bool commit)
    {
        auto no = frame::GetNextBillNo(db(), login, series, commit);
        EXPECT_TRUE(no) << str(no.error());
        return no.valueOr(QStringLiteral("<failed>"));
    }

    test::ScratchCatalog m_catalog;
    test::MessageRecorder messages;
    frame::LoginContext login;
};

// One series state and the number it gives next. `dayOffset` places BillDate relative to the
// server's today; "{D}" in the expectation is the server date plus `expectedDay` days.
struct BillCase {
    // Becomes the last part of the gtest name, so it must be unique and made of letters and
    // digits.
    const char *name;
    int billType;
    int orderNoLength;
    const char *preNo;
    QVariant orderNo;
    QVariant billLine;
    // Empty means that BillDate is stored as NULL, which is not the same as 0, today.
    std::optional<int> dayOffset;
    const char *expected;
    int expectedDay = 0;
};

// NumberingTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BillNumberCases : public NumberingTest, public ::testing::WithParamInterface<BillCase> {};

TEST_P(BillNumberCases, peekingRepeatsTheNumberThatTheCommitThenTakes)
{
    const BillCase &c = GetParam();
    // The login set up by the fixture is overridden before the first number is drawn, as next()
    // passes it along on each call.
    login.GetBillType = c.billType;
    login.OrderNoLength = c.orderNoLength;
    const QDate today = serverToday();
    ASSERT_TRUE(today.isValid());
    addSeries(QStringLiteral("XSReceive"), QString::fromUtf8(c.preNo), c.orderNo, c.billLine,
              c.dayOffset ? QVariant(today.addDays(*c.dayOffset)) : QVariant());
    const QString expected = QString::fromUtf8(c.expected)
                                 .replace(QStringLiteral("{D}"), today.addDays(c.expectedDay).toString("yyyyMMdd"));

    // Two equal peeks show that peeking stores nothing, and the commit must then give the very
    // number that was shown.
    EXPECT_EQ(str(next("XSReceive", false)), str(expected));
    EXPECT_EQ(str(next("XSReceive", false)), str(expected));
    EXPECT_EQ(str(next("XSReceive", true)), str(expected));
    EXPECT_NE(str(next("XSReceive", false)), str(expected)) << "the commit must advance the series";
    EXPECT_TRUE(messages.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Series, BillNumberCases,
    ::testing::Values(
        BillCase{"running", 1, 6, "XS", 41, {}, {}, "1001XS000042"},
        BillCase{"runningPastItsWidth", 1, 6, "XS", 999999, {}, {}, "1001XS1000000"},
        BillCase{"runningNeverUsed", 1, 6, "XS", {}, {}, {}, "1001XS000001"},
        BillCase{"runningZero", 2, 3, "XS", 0, {}, {}, "1001XS001"},
        BillCase{"runningWidthCappedAtTwelve", 1, 20, "XS", 5, {}, {}, "1001XS000000000006"},
        BillCase{"datedNeverUsed", 0, 6, "PO", {}, {}, {}, "PO{D}-0001"},
        BillCase{"datedToday", 0, 6, "PO", {}, 41, 0, "PO{D}-0042"},
        BillCase{"datedYesterdayRestarts", 0, 6, "PO", {}, 41, -1, "PO{D}-0001"},
        BillCase{"datedLaterDayIsKept", 0, 6, "PO", {}, 41, 2, "PO{D}-0042", 2},
        BillCase{"datedTenThousandthLine", 0, 6, "PO", {}, 9999, 0, "PO{D}10000"},
        BillCase{"datedLongLineCutsPrefix", 0, 6, "ABCDE", {}, 99999, 0, "CDE{D}100000"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(NumberingTest, committedNumbersFollowEachOtherAndDatesAreStored)
{
    addSeries(QStringLiteral("JHPay"), QStringLiteral("JP"));
    EXPECT_EQ(str(next("JHPay", true)), "1001JP000001");
    EXPECT_EQ(str(next("JHPay", true)), "1001JP000002");
    // The dated series starts at 0001 although two running numbers are gone: the two kinds count
    // in separate columns, OrderNo and BillLine, and both end at 2.
    login.GetBillType = 0;
    const QString day = serverToday().toString("yyyyMMdd");
    EXPECT_EQ(str(next("JHPay", true)), str("JP" + day + "-0001"));
    EXPECT_EQ(str(next("JHPay", true)), str("JP" + day + "-0002"));
    auto row = db().query(QStringLiteral("SELECT OrderNo, BillLine FROM JBBill WHERE BillName = 'JHPay'"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("OrderNo").toInt(), 2);
    EXPECT_EQ(row->value("BillLine").toInt(), 2);
}

TEST_F(NumberingTest, unknownSeriesFailsWithItsMessageAndKeepsTheCallersTransaction)
{
    for (int type : {0, 1}) {
        login.GetBillType = type;
        for (bool commit : {false, true}) {
            // In PostgreSQL a statement that fails spoils the whole transaction, so an unknown
            // series has to be found out without one. The row inserted before the call proves that
            // the caller's work can still be committed.
            db::Transaction tx(db());
            ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES ('1')")));
            auto no = frame::GetNextBillNo(db(), login, QStringLiteral("NoSuchBill"), commit);
            ASSERT_FALSE(no);
            EXPECT_EQ(str(no.error()), "Can not find the bill type!");
            EXPECT_TRUE(tx.commit()) << "an unknown series is no reason to roll the save back";
            // The next round inserts the same primary key again.
            ASSERT_TRUE(db().execute(QStringLiteral("DELETE FROM Items")));
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << "the caller shows the failure";
}

// A number taken in the save's transaction costs that transaction one round trip to the server.
TEST_F(NumberingTest, aBillNumberIsOneStatementInsideTheSave)
{
    if (!test::usePostgres())
        GTEST_SKIP() << "round trips are counted on PostgreSQL";
    addSeries(QStringLiteral("JHPay"), QStringLiteral("JP"));
    for (int type : {0, 1}) {
        login.GetBillType = type;
        EXPECT_FALSE(next("JHPay", true).isEmpty()); // prepares the statement
        // Counting starts after the first draw, so preparing is left out, and before the
        // transaction, so BEGIN is included. That leaves exactly BEGIN, one EXECUTE and COMMIT.
        test::RoundTripCounter trips(db());
        db::Transaction tx(db());
        EXPECT_FALSE(next("JHPay", true).isEmpty());
        ASSERT_TRUE(tx.commit());
        const QStringList sent = trips.requests();
        ASSERT_EQ(sent.size(), 3) << str(sent.join('\n'));
        EXPECT_EQ(str(sent.first()), "\"BEGIN\"");
        EXPECT_TRUE(sent[1].startsWith(QStringLiteral("\"EXECUTE "))) << str(sent[1]);
        EXPECT_EQ(str(sent.last()), "\"COMMIT\"");
    }
}

TEST_F(NumberingTest, aRolledBackSaveGivesItsNumberBack)
{
    addSeries(QStringLiteral("JHPay"), QStringLiteral("JP"), 7);
    {
        // This transaction ends without a commit, so the counter goes back from 8 to 7 and the
        // next draw gives 8 again.
        db::Transaction tx(db());
        EXPECT_EQ(str(next("JHPay", true)), "1001JP000008");
    }
    EXPECT_EQ(str(next("JHPay", true)), "1001JP000008");
}

TEST_F(NumberingTest, keysCarryTheOrganisationPrefixAndRestartOnAnotherWidth)
{
    // The length covers only the digits after the organisation number, so length 6 gives keys of
    // ten characters.
    auto key = [&](int length) {
        auto k = frame::GetNewKeyNo(db(), login, QStringLiteral("Items"), QStringLiteral("ItemNo"), length);
        EXPECT_TRUE(k) << str(k.error());
        return str(k.valueOr(QStringLiteral("<failed>")));
    };
    EXPECT_EQ(key(6), "1001000001");
    addItems({QStringLiteral("1001000001")});
    EXPECT_EQ(key(6), "1001000002");
    // Length 4 asks for eight characters. The stored 1001000001 has ten and does not count, so the
    // sequence begins at 0001.
    EXPECT_EQ(key(4), "10010001") << "the largest key has another width";
    // Of these three only 1001000009 is a number of the right shape. Compared as text, the X key
    // would come out as the largest and hide it.
    addItems({QStringLiteral("1001000009"), QStringLiteral("X99999999999"), QStringLiteral("")});
    EXPECT_EQ(key(6), "1001000010") << "keys that are not digits do not count";
    // Seven is one more than the limit named in the expected message.
    const auto tooWide = frame::GetNewKeyNo(db(), login, QStringLiteral("Items"), QStringLiteral("ItemNo"), 7);
    ASSERT_FALSE(tooWide);
    EXPECT_EQ(str(tooWide.error()), "表序号超过6位");
    EXPECT_TRUE(messages.messages.isEmpty()) << "the caller shows the failure";
}

TEST_F(NumberingTest, keysRefuseBadNamesAndAPrefixTheCastWouldLose)
{
    // Table and column names cannot be bound as SQL parameters, so anything that is not a plain
    // name must be refused.
    EXPECT_FALSE(frame::GetNewKeyNo(db(), login, QStringLiteral("Items; DROP TABLE Items"), QStringLiteral("ItemNo"), 6));
    // As a number, 0101000001 would become 101000001 and lose its leading zero, so such a prefix
    // is refused before any key is made.
    login.OrgDptNo = QStringLiteral("0101");
    EXPECT_FALSE(frame::GetNewKeyNo(db(), login, QStringLiteral("Items"), QStringLiteral("ItemNo"), 6));
    // In a regular expression a plain $ also matches before a final newline, so a check of the
    // digits has to rule out this case explicitly.
    login.OrgDptNo = QStringLiteral("1111\n");
    EXPECT_FALSE(frame::GetNewKeyNo(db(), login, QStringLiteral("Items"), QStringLiteral("ItemNo"), 6));
    // With no prefix the key would begin with its own padding, as in 000001, and lose those zeros
    // in the same way.
    login.OrgDptNo.clear();
    EXPECT_FALSE(frame::GetNewKeyNo(db(), login, QStringLiteral("Items"), QStringLiteral("ItemNo"), 6));
}

TEST_F(NumberingTest, codesCountOnlyNumericCodesOfTheirLength)
{
    auto code = [&](int length) {
        auto c = frame::GetNewCode(db(), QStringLiteral("Items"), QStringLiteral("ItemCode"), length);
        EXPECT_TRUE(c) << str(c.error());
        return str(c.valueOr(QStringLiteral("<failed>")));
    };
    EXPECT_EQ(code(3), "001");
    // For length 3 only 001 and 002 count, which gives 003: A10 is not a number and 0100 is too
    // long. For length 4 only 0100 counts, which gives 0101.
    addItems({QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("A10"), QStringLiteral("0100")});
    EXPECT_EQ(code(3), "003");
    EXPECT_EQ(code(4), "0101");
    addItems({QStringLiteral("999")});
    EXPECT_EQ(code(3), "1000") << "a code past the width is not cut";
}

TEST_F(NumberingTest, downLogStampIsTheTablesMaximumPlusOne)
{
    auto stamp = [&] {
        auto n = frame::NextDownLogNo(db(), QStringLiteral("Items"));
        EXPECT_TRUE(n) << str(n.error());
        return n.valueOr(-1);
    };
    // An empty table has no maximum, and the first stamp is then 1. Below, the NULL stamp is
    // passed over and 41 leads to 42.
    EXPECT_EQ(stamp(), 1);
    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo, DownLogNo) VALUES ('1', 41), ('2', NULL)")));
    EXPECT_EQ(stamp(), 42);
    // A missing table must not be taken for an empty one, which would give 1.
    EXPECT_FALSE(frame::NextDownLogNo(db(), QStringLiteral("NoSuchTable")));
}

// Concurrent writers, each on its own connection and thread as separate workstations are,
// each running `save` in a transaction of its own `perWriter` times. Gives what the committed
// saves returned, or the first error. A save whose transaction could not even begin within the
// busy timeout took nothing, so it is saved again, as an operator would: SQLite does not queue
// its writers fairly, and on a loaded machine one of them can be passed over for that long.
using Save = std::function<Result<QString>(db::Connection &)>;
constexpr int Writers = 8;

Result<std::vector<QString>> runWriters(const test::ScratchCatalog &catalog, int perWriter, const Save &save)
{
    constexpr int BeginAttempts = 3;
    // Both vectors have their full size before a thread starts, and each thread touches only its
    // own element, so no lock is needed. Growing either one while the threads run would be a data
    // race.
    std::vector<std::vector<QString>> taken(Writers);
    std::vector<QString> errors(Writers);
    std::vector<std::thread> threads;
    for (int w = 0; w < Writers; ++w)
        threads.emplace_back([&, w] {
            auto connection = catalog.newConnection();
            // i counts finished saves and attempt counts tries to begin the current one. The
            // continue below leaves i alone, so the same save is tried again.
            for (int i = 0, attempt = 1; i < perWriter && errors[w].isEmpty();) {
                db::Transaction tx(*connection);
                if (!tx.started()) {
                    // attempt starts at 1, so three failed begins in a row raise it to 4 and
                    // record the error, which ends the loop. A begin that succeeds sets it back to
                    // 1.
                    if (++attempt > BeginAttempts)
                        errors[w] = tx.beginStatus().error();
                    continue;
                }
                attempt = 1;
                const auto value = save(*connection);
                // A failed save is not committed. Its error is passed on as the status, and the
                // transaction is rolled back when it goes out of scope at the end of this round.
                const Status committed = value ? tx.commit() : Status::failure(value.error());
                if (!committed)
                    errors[w] = committed.error();
                else
                    taken[w].push_back(*value);
                ++i;
            }
        });
    // The threads write to this function's local variables, so all of them must have ended before
    // the results are read or the function returns.
    for (auto &t : threads)
        t.join();
    std::vector<QString> all;
    for (int w = 0; w < Writers; ++w) {
        if (!errors[w].isEmpty())
            return Result<std::vector<QString>>::failure(errors[w]);
        // Values are grouped by writer, not in the order they were drawn, so callers can compare
        // them only as a set.
        all.insert(all.end(), taken[w].begin(), taken[w].end());
    }
    return all;
}

size_t distinctCount(const std::vector<QString> &values) { return std::set<QString>(values.begin(), values.end()).size(); }

class ConcurrentBillNumbers : public NumberingTest, public ::testing::WithParamInterface<int> {};

TEST_P(ConcurrentBillNumbers, eightWorkstationsNeverDrawTheSameNumber)
{
    constexpr int PerWriter = 500;
    login.GetBillType = GetParam();
    addSeries(QStringLiteral("CKXSCheck"), QStringLiteral("XC"));
    // The threads share this constant copy and only read it.
    const frame::LoginContext context = login;
    const auto numbers = runWriters(m_catalog, PerWriter, [&](db::Connection &c) -> Result<QString> {
        auto no = frame::GetNextBillNo(c, context, QStringLiteral("CKXSCheck"), true);
        // An empty number is reported as an error of its own; otherwise it would show up only as a
        // duplicate.
        if (no && no->isEmpty())
            return Result<QString>::failure(QStringLiteral("no number"));
        return no;
    });
    ASSERT_TRUE(numbers) << str(numbers.error());
    ASSERT_EQ(numbers->size(), size_t(Writers * PerWriter));
    EXPECT_EQ(distinctCount(*numbers), size_t(Writers * PerWriter));
    // The counter starts at NULL and must end at 8 times 500, that is 4000. Together with 4000
    // distinct numbers this shows that no draw was lost and none was skipped.
    const auto counter = db().scalar(QStringLiteral("SELECT %1 FROM JBBill WHERE BillName = 'CKXSCheck'")
                                         .arg(login.GetBillType == 0 ? "BillLine" : "OrderNo"));
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->toInt(), Writers * PerWriter);
}

INSTANTIATE_TEST_SUITE_P(Modes, ConcurrentBillNumbers, ::testing::Values(0, 1),
                         [](const auto &info) { return info.param == 0 ? "dated" : "running"; });

TEST_F(NumberingTest, concurrentSavesTakeDistinctKeysAndStamps)
{
    constexpr int PerWriter = 150;
    const frame::LoginContext context = login;
    // Key and stamp are both derived from rows in Items, so they stay distinct only if drawing and
    // inserting share one transaction and a second writer cannot draw in between.
    const auto keys = runWriters(m_catalog, PerWriter, [&](db::Connection &c) -> Result<QString> {
        auto key = frame::GetNewKeyNo(c, context, QStringLiteral("Items"), QStringLiteral("ItemNo"), 6);
        auto stamp = frame::NextDownLogNo(c, QStringLiteral("Items"));
        if (!key || !stamp)
            return Result<QString>::failure(!key ? key.error() : stamp.error());
        auto ins = c.execute(QStringLiteral("INSERT INTO Items (ItemNo, DownLogNo) VALUES (:k, :s)"),
                             {{"k", *key}, {"s", *stamp}});
        if (!ins)
            return Result<QString>::failure(ins.error());
        return key;
    });
    ASSERT_TRUE(keys) << str(keys.error());
    EXPECT_EQ(distinctCount(*keys), size_t(Writers * PerWriter));
    auto counts = db().query(QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT DownLogNo) AS stamps, "
                                            "MAX(DownLogNo) AS top FROM Items"));
    ASSERT_TRUE(counts) << str(counts.error());
    // The row count, the distinct stamps and the highest stamp must all be 1200. As stamps start
    // at 1, that means 1 to 1200 without a gap.
    EXPECT_EQ(counts->value("n").toInt(), Writers * PerWriter);
    EXPECT_EQ(counts->value("stamps").toInt(), Writers * PerWriter);
    EXPECT_EQ(counts->value("top").toInt(), Writers * PerWriter);
}

} // namespace
