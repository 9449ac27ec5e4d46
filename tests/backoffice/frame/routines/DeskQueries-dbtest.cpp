#include "backoffice/frame/routines/desk/DeskQueries.h"

#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Noon is the default so that a row lies well inside its day. Tests of a period's edges pass the
// hour and minute themselves.
QDateTime at(int month, int day, int hour = 12, int minute = 0) { return {QDate(2026, month, day), QTime(hour, minute)}; }

class DeskQueriesTest : public ::testing::Test {
protected:
    // Procedures are registered once for the process, not stored in the book, so once per suite is
    // enough, while SetUp creates the schema anew for each test.
    static void SetUpTestSuite() { accountdb::registerProcedures(); }
    void SetUp() override
    {
        const Status created = accountdb::createBookSchema(db());
        ASSERT_TRUE(created) << str(created.error());
    }
    db::Connection &db() { return book.connection(); }
    // A failing ASSERT leaves this helper but not the calling test, so the SQL text is added to
    // the failure to show which statement was behind later mismatches.
    void run(const QString &sql, const db::Params &params = {})
    {
        const auto done = db().execute(sql, params);
        ASSERT_TRUE(done) << str(done.error()) << " in " << str(sql);
    }
    // A lookup that fails is taken as "the object is missing".
    bool exists(const QString &object) { return frame::CatalogObjectExists(db(), QString(), object).valueOr(false); }
    // The due date is set two days after entry, so a test can tell the two dates apart. The done
    // flag is a QVariant because NULL is a case of its own besides 0 and 1.
    void memo(const char *no, const char *userNo, const QDateTime &entered, const QVariant &done)
    {
        run(QStringLiteral("INSERT INTO FZMemory (FZMemoryNo, UserNo, Operator, MemoryDate, ExcutDate, MemoryContent, "
                           "ExcuteFlag) VALUES (:No, :UserNo, 'name', :Entered, :Due, :Content, :Done)"),
            {{QStringLiteral("No"), QString::fromLatin1(no)},
             {QStringLiteral("UserNo"), QString::fromLatin1(userNo)},
             {QStringLiteral("Entered"), entered},
             {QStringLiteral("Due"), entered.addDays(2)},
             {QStringLiteral("Content"), QStringLiteral("memo ") + QString::fromLatin1(no)},
             {QStringLiteral("Done"), done}});
    }
    // The code is bound once and used for both CardNo and CardsCode. HolderNAme and BirhtDate name
    // columns of the table, so correcting their spelling here alone would break the insert. The
    // birth date is stored as midnight of its day.
    void card(const char *code, const char *holder, QDate birth)
    {
        run(QStringLiteral("INSERT INTO QTCards (CardNo, CardsCode, HolderNAme, BirhtDate, CardType, SalesType) "
                           "VALUES (:Code, :Code, :Holder, :Birth, 'VIP', 'Fixed discount')"),
            {{QStringLiteral("Code"), QString::fromLatin1(code)},
             {QStringLiteral("Holder"), QString::fromLatin1(holder)},
             {QStringLiteral("Birth"), birth.startOfDay()}});
    }

    test::ScratchCatalog book{QStringLiteral("desk")};
};

// M1 at 00:00 on the first day and M2 at 23:59 on the last are both in the period, while M5, one
// minute after M2, is out. M2 also shows that a NULL done flag counts as open. M3 is done, M4
// belongs to user 003 and M6 lies one minute before the period.
TEST_F(DeskQueriesTest, theOperatorsOpenMemosOfThePeriodByWholeDays)
{
    memo("M1", "002", at(3, 1, 0, 0), 0);
    memo("M2", "002", at(3, 15, 23, 59), QVariant());
    memo("M3", "002", at(3, 10), 1);
    memo("M4", "003", at(3, 10), 0);
    memo("M5", "002", at(3, 16, 0, 0), 0);
    memo("M6", "002", at(2, 28, 23, 59), 0);

    const auto memos = frame::LoadDeskMemos(db(), QStringLiteral("002"), QDate(2026, 3, 1), QDate(2026, 3, 15));
    ASSERT_TRUE(memos) << str(memos.error());
    QStringList numbers;
    for (const frame::DeskMemo &m : *memos)
        numbers << m.no;
    EXPECT_EQ(numbers, QStringList({QStringLiteral("M1"), QStringLiteral("M2")}))
        << "done, another's and out-of-period memos stay out";
    // M1 was entered on 1 March at 00:00 and memo() adds two days, which gives 3 March at 00:00.
    EXPECT_EQ(memos->at(0).executeAt, at(3, 3, 0, 0));
    EXPECT_EQ(memos->at(0).content, QStringLiteral("memo M1"));
}

// N2 is written at 23:30 on the last day and must still be found; comparing with midnight of 14
// March would lose it. Being newer than N1, it comes first. The name is stored with blanks around
// it and returned without them.
TEST_F(DeskQueriesTest, noticesOfThePeriodNewestFirstWithThePublisherTrimmed)
{
    const auto notice = [this](const char *no, const QDateTime &when) {
        run(QStringLiteral("INSERT INTO FZAffiche (AfficheNo, AfficheDate, UserNo, AfficheMan, AfficheSubject, "
                           "AfficheContent) VALUES (:No, :When, '002', '  Ann ', :Subject, 'text')"),
            {{QStringLiteral("No"), QString::fromLatin1(no)},
             {QStringLiteral("When"), when},
             {QStringLiteral("Subject"), QStringLiteral("about ") + QString::fromLatin1(no)}});
    };
    notice("N1", at(3, 2));
    notice("N2", at(3, 14, 23, 30));
    notice("N3", at(4, 1));
    const auto notices = frame::LoadDeskNotices(db(), QDate(2026, 3, 1), QDate(2026, 3, 14));
    ASSERT_TRUE(notices) << str(notices.error());
    ASSERT_EQ(notices->size(), 2);
    EXPECT_EQ(notices->at(0).no, QStringLiteral("N2"));
    EXPECT_EQ(notices->at(0).publisher, QStringLiteral("Ann"));
    EXPECT_EQ(notices->at(1).subject, QStringLiteral("about N1"));
}

// The birthday is moved into the year of "today" and must lie between today and today plus the
// alarm days, both included: from 15 March with 3 days, the 18th is due and the 19th is not. The
// window does not run into the next year, so 2 January is not due on 30 December with 7 days. 29
// February counts as the 28th in a year without a leap day, as in 2026, but stays the 29th in
// 2028. An invalid date is not due.
TEST(BirthdayDue, fromTodayUpToTheAlarmDaysInTodaysYear)
{
    const struct {
        QDate birth;
        QDate today;
        int ahead;
        bool due;
    } cases[] = {
        {QDate(1990, 3, 15), QDate(2026, 3, 15), 0, true},
        {QDate(1990, 3, 16), QDate(2026, 3, 15), 0, false},
        {QDate(1990, 3, 18), QDate(2026, 3, 15), 3, true},
        {QDate(1990, 3, 19), QDate(2026, 3, 15), 3, false},
        {QDate(1990, 3, 14), QDate(2026, 3, 15), 3, false},
        {QDate(1990, 1, 2), QDate(2026, 12, 30), 7, false},
        {QDate(1992, 2, 29), QDate(2026, 2, 27), 1, true},
        {QDate(1992, 2, 29), QDate(2028, 2, 28), 0, false},
        {QDate(1992, 2, 29), QDate(2028, 2, 29), 0, true},
        {QDate(), QDate(2026, 3, 15), 30, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frame::IsBirthdayDue(c.birth, c.today, c.ahead), c.due)
            << str(c.birth.toString(Qt::ISODate)) << " on " << str(c.today.toString(Qt::ISODate)) << " +" << c.ahead;
}

// With 5 days from 15 March the window ends on the 20th, so C3 is just inside and C2 on the 25th
// is out. The cards are inserted out of order to show that the result is sorted by the day the
// birthday falls on. The returned birthDate keeps the year of birth.
TEST_F(DeskQueriesTest, membersWhoseBirthdayComesUpByTheDayItFallsOn)
{
    card("C3", "Cleo", QDate(1985, 3, 20));
    card("C1", " Abe ", QDate(1990, 3, 15));
    card("C2", "Bea", QDate(2001, 3, 25));
    // C4 has neither holder nor birth date. Its NULL date must leave it out without making the
    // query fail.
    run(QStringLiteral("INSERT INTO QTCards (CardNo, CardsCode, CardType, SalesType) VALUES ('C4', 'C4', 'VIP', 'x')"));
    const auto due = frame::LoadDeskBirthdays(db(), QDate(2026, 3, 15), 5);
    ASSERT_TRUE(due) << str(due.error());
    EXPECT_TRUE(due->unavailable.isEmpty());
    ASSERT_EQ(due->rows.size(), 2);
    EXPECT_EQ(due->rows.at(0).cardsCode, QStringLiteral("C1"));
    EXPECT_EQ(due->rows.at(0).holderName, QStringLiteral("Abe"));
    EXPECT_EQ(due->rows.at(0).birthDate, QDate(1990, 3, 15));
    EXPECT_EQ(due->rows.at(1).cardsCode, QStringLiteral("C3"));
}

// A bill waits while its CheckFlag is 0 or NULL. Sales bills have one of each and one audited
// bill, which makes 2; of the purchase bills, the one of 1 April is outside the period, which
// leaves 1. The larger count comes first.
TEST_F(DeskQueriesTest, billsWaitingForTheirAuditCountedPerTypeMostFirst)
{
    // True when the book has no V_JXCAllOrder yet, in which case the test may create the object
    // itself.
    const bool own = !exists(QStringLiteral("V_JXCAllOrder"));
    if (own) {
        const auto missing = frame::LoadPendingBills(db(), QDate(2026, 3, 1), QDate(2026, 3, 31));
        ASSERT_TRUE(missing);
        EXPECT_TRUE(missing->rows.isEmpty());
        EXPECT_FALSE(missing->unavailable.isEmpty()) << "a book without the bill view says so";
        // the bill view comes with the trade subsystem; a table of its columns stands in
        ASSERT_TRUE(db().executeScript(db().dialect().translateDdl(
            QStringLiteral("CREATE TABLE V_JXCAllOrder (OrderType VARCHAR(50), CheckFlag SMALLINT, OrderDate DATETIME)"))));
    } else {
        GTEST_SKIP() << "the book's own bill view is tested with its bills";
    }
    const auto bill = [this](const char *type, const QVariant &flag, const QDateTime &when) {
        run(QStringLiteral("INSERT INTO V_JXCAllOrder (OrderType, CheckFlag, OrderDate) VALUES (:Type, :Flag, :When)"),
            {{QStringLiteral("Type"), QString::fromLatin1(type)}, {QStringLiteral("Flag"), flag}, {QStringLiteral("When"), when}});
    };
    bill("Sales bill", 0, at(3, 2));
    bill("Sales bill", QVariant(), at(3, 31, 23, 0));
    bill("Sales bill", 1, at(3, 3));
    bill("Purchase bill", 0, at(3, 5));
    bill("Purchase bill", 0, at(4, 1));
    const auto pending = frame::LoadPendingBills(db(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_TRUE(pending) << str(pending.error());
    ASSERT_EQ(pending->rows.size(), 2);
    EXPECT_EQ(pending->rows.at(0).orderType, QStringLiteral("Sales bill"));
    EXPECT_EQ(pending->rows.at(0).count, 2);
    EXPECT_EQ(pending->rows.at(1).orderType, QStringLiteral("Purchase bill"));
    EXPECT_EQ(pending->rows.at(1).count, 1);
}

// The later day is inserted first, so the order of the result cannot come from the order of
// insertion. Both sales of 2 March fall into one row, 100 + 25.25 = 125.25, and S4 on 20 March is
// past the period's end.
TEST_F(DeskQueriesTest, salesSummedPerDayInDayOrder)
{
    // A CKXSCheck without the Amount column must give a successful result marked unavailable. The
    // column is then added to this test's own scratch book, so other tests do not see the change.
    if (!db().columnNames(QStringLiteral("CKXSCheck")).valueOr({}).contains(QStringLiteral("Amount"), Qt::CaseInsensitive)) {
        const auto missing = frame::LoadDailySales(db(), QDate(2026, 3, 1), QDate(2026, 3, 31));
        ASSERT_TRUE(missing);
        EXPECT_FALSE(missing->unavailable.isEmpty());
        run(QStringLiteral("ALTER TABLE CKXSCheck ADD COLUMN Amount DECIMAL(18,4)"));
    }
    const auto sale = [this](const char *no, const QDateTime &when, double amount) {
        run(QStringLiteral("INSERT INTO CKXSCheck (OrderNo, OrderDate, Amount) VALUES (:No, :When, :Amount)"),
            {{QStringLiteral("No"), QString::fromLatin1(no)}, {QStringLiteral("When"), when}, {QStringLiteral("Amount"), amount}});
    };
    sale("S3", at(3, 9, 18), 40.5);
    sale("S1", at(3, 2, 9), 100);
    sale("S2", at(3, 2, 20), 25.25);
    sale("S4", at(3, 20), 999);
    const auto sales = frame::LoadDailySales(db(), QDate(2026, 3, 1), QDate(2026, 3, 10));
    ASSERT_TRUE(sales) << str(sales.error());
    ASSERT_EQ(sales->rows.size(), 2);
    EXPECT_EQ(sales->rows.at(0).day, QDate(2026, 3, 2));
    EXPECT_DOUBLE_EQ(sales->rows.at(0).amount, 125.25);
    EXPECT_EQ(sales->rows.at(1).day, QDate(2026, 3, 9));
    EXPECT_DOUBLE_EQ(sales->rows.at(1).amount, 40.5);
}

TEST_F(DeskQueriesTest, theTotalsShowTheFrontDeskRowsOnlyWhenItsMenuIsShown)
{
    const QString name = QStringLiteral("Operations");
    if (!db::ProcedureRegistry::instance().find(name)) {
        const auto missing = frame::LoadOperationTotals(db(), QDate(2026, 3, 1), QDate(2026, 3, 31), true);
        ASSERT_TRUE(missing);
        EXPECT_FALSE(missing->unavailable.isEmpty());
        // the totals procedure comes with the trade subsystem; one that echoes its period stands in
        db::ProcedureRegistry::instance().add(name, [](db::Connection &, const db::Params &p) -> Result<db::Params> {
            // Twelve columns get the constant 7. HSaleAmount is worked out from BeginDate instead,
            // so its value shows whether the caller's period arrived: 2 March gives 2 * 10.5 = 21.
            db::Params out;
            for (const char *column : {"ShopQty", "QSaleQty", "QSaleAmount", "QSaleOutQty", "QCashAmount", "QCardAmount",
                                       "QBankCardAmount", "QOrtherAmount", "HSaleQty", "HSaleOutQty", "HCashAmount",
                                       "HBankCardAmount"})
                out.set(QString::fromLatin1(column), 7);
            out.set(QStringLiteral("HSaleAmount"), p.value(QStringLiteral("BeginDate")).toDate().day() * 10.5);
            return out;
        });
    }
    const auto all = frame::LoadOperationTotals(db(), QDate(2026, 3, 2), QDate(2026, 3, 31), true);
    ASSERT_TRUE(all) << str(all.error());
    // With the front desk shown there are thirteen rows: eight that the call with false leaves
    // out, followed by the five back office rows. The first two rows carry the same label, so rows
    // have to be told apart by position.
    ASSERT_EQ(all->rows.size(), 13);
    EXPECT_EQ(all->rows.at(0).label, QStringLiteral("A total retail:"));
    EXPECT_EQ(all->rows.at(1).label, QStringLiteral("A total retail:"));
    EXPECT_EQ(all->rows.at(7).label, QStringLiteral("Retail Other amount:"));
    EXPECT_EQ(all->rows.at(8).label, QStringLiteral("Sales background Total Qty"));

    const auto backOffice = frame::LoadOperationTotals(db(), QDate(2026, 3, 2), QDate(2026, 3, 31), false);
    ASSERT_TRUE(backOffice);
    // The back office rows move up to index 0 when the eight before them are left out, so row 2
    // here is row 10 of the full list.
    ASSERT_EQ(backOffice->rows.size(), 5);
    EXPECT_EQ(backOffice->rows.at(2).label, QStringLiteral("Sales background Total Amount"));
    EXPECT_EQ(backOffice->rows.at(2).value, QStringLiteral("21")) << "the procedure gets the period";
    EXPECT_EQ(backOffice->rows.at(4).label, QStringLiteral("Sales background Bank Amount:"));
}

TEST_F(DeskQueriesTest, drillDownValuesTravelAsParameters)
{
    // Pasted into the SQL between quotes, this value would close the string and add a condition
    // that is true for all rows. Each drill-down text must therefore be free of it and carry the
    // value as its one parameter.
    const QString hostile = QStringLiteral("x' OR '1'='1");
    for (const frame::SqlCondition &c : {frame::NoticeDrillDown(hostile), frame::MemoDrillDown(hostile),
                                         frame::MemberCardDrillDown(hostile), frame::PendingBillDrillDown(hostile)}) {
        EXPECT_FALSE(c.text.contains(hostile)) << str(c.text);
        ASSERT_EQ(c.params.entries().size(), 1u);
    }
    // Runs one of the conditions against a real row, which shows that its text is valid SQL after
    // WHERE and that the parameter's name matches the placeholder.
    memo("M1", "002", at(3, 1), 0);
    const frame::SqlCondition one = frame::MemoDrillDown(QStringLiteral("M1"));
    const auto rows = db().query(QStringLiteral("SELECT FZMemoryNo FROM FZMemory WHERE ") + one.text, one.params);
    ASSERT_TRUE(rows) << str(rows.error());
    EXPECT_EQ(rows->rowCount(), 1);
}

} // namespace
