/*
 * Checks searching and clearing the user log. One scratch book serves the whole suite, and SetUp
 * empties its log and inserts the same four entries before each test, so a test that clears
 * entries does not affect the next. SearchUserLog and OpenUserLog return the entries as a data
 * set, and ClearUserLog takes such a set to know what to delete. Results are compared as
 * "computer/content" texts in the order in which they come back.
 */
#include "backoffice/frame/routines/desk/UserLogQuery.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tvx;
using frame::UserLogFilter;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// The year is fixed to that of the entries, so the cases give only month and day.
QDate day(int m, int d) { return QDate(2026, m, d); }

// Entries at the edges of their days, with a quote, a "%" and the letter case to search for.
class UserLogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Building the schema once for the suite saves doing it for each test. The pointer is
        // static because GoogleTest makes a new fixture object per test.
        s_book = new test::ScratchCatalog(QStringLiteral("ulog"));
        const Status st = accountdb::createBookSchema(s_book->connection());
        ASSERT_TRUE(st) << str(st.error());
        ASSERT_TRUE(s_book->connection().execute(
            QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES ('002', 'clerk', 'Clerk')")));
    }
    static void TearDownTestSuite()
    {
        delete s_book;
        s_book = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(db().execute(QStringLiteral("DELETE FROM XTUserLog")));
        // The first two entries lie one second apart on either side of midnight, and the third is
        // in the last second of March 1, so an error at a day's edge changes a result. The third
        // column is the operator's name, which goes into UserNo.
        const char *const rows[][4] = {{"2026-02-28 23:59:59", "PC-A", "Bob", "Enter Goods Module"},
                                       {"2026-03-01 00:00:00", "PC-A", "Alice", "Enter Goods Module"},
                                       {"2026-03-01 23:59:59", "PC-B", "Bob", "It's 50% done"},
                                       {"2026-03-02 12:00:00", "PC-A", "Alice", "Enter Client Module"}};
        for (const auto &r : rows)
            ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO XTUserLog (ActionDate, Computer, UserNo, ActionContent) "
                                                    "VALUES (:d, :c, :u, :a)"),
                                     {{"d", QDateTime::fromString(QString::fromLatin1(r[0]), "yyyy-MM-dd HH:mm:ss")},
                                      {"c", QString::fromLatin1(r[1])},
                                      {"u", QString::fromLatin1(r[2])},
                                      {"a", QString::fromLatin1(r[3])}}));
    }
    static db::Connection &db() { return s_book->connection(); }
    static QStringList contents(const db::DataSet &rows)
    {
        QStringList texts;
        // The texts leave out the operator and the time, so two entries with the same computer and
        // content look alike; the computerAndDays case therefore expects the same text twice.
        for (int i = 0; i < rows.rowCount(); ++i)
            texts << rows.value(i, QStringLiteral("Computer")).toString() + u'/' + rows.value(i, QStringLiteral("ActionContent")).toString();
        return texts;
    }
    // Reads the log afresh from the database, so it shows what a clearing really left.
    static QStringList allContents() { return contents(*frame::OpenUserLog(db())); }
    frame::LoginContext login(const char *code, const char *name)
    {
        frame::LoginContext l;
        l.CurrentUserCode = QString::fromLatin1(code);
        l.CurrentUserName = QString::fromLatin1(name);
        return l;
    }

    static test::ScratchCatalog *s_book;
    test::MessageRecorder m_messages;
};

test::ScratchCatalog *UserLogTest::s_book = nullptr;

struct SearchCase {
    const char *name;
    // In the order used by the cases: first day, last day, computer, content, operator. An empty
    // text field does not narrow the search.
    UserLogFilter filter;
    QStringList found;
};

void PrintTo(const SearchCase &c, std::ostream *os) { *os << c.name; }

class UserLogSearch : public UserLogTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(UserLogSearch, findsTheEntriesOfTheFilter)
{
    const auto found = frame::SearchUserLog(db(), GetParam().filter);
    ASSERT_TRUE(found) << str(found.error());
    EXPECT_EQ(contents(*found), GetParam().found) << str(contents(*found).join(u'|'));
}

// Both days count in full: March 1 alone finds the entries of 00:00:00 and 23:59:59. Computer and
// operator match without regard to case. The content is searched as plain text: as a LIKE pattern,
// "50_" would match "50%", yet here it finds nothing. Days in reverse order give an empty result
// and no error.
INSTANTIATE_TEST_SUITE_P(Cases, UserLogSearch, ::testing::Values(
    SearchCase{"oneWholeDay", {day(3, 1), day(3, 1), {}, {}, {}}, {"PC-A/Enter Goods Module", "PC-B/It's 50% done"}},
    SearchCase{"operatorWithoutLetterCase", {day(2, 28), day(3, 2), {}, {}, "ALICE"},
               {"PC-A/Enter Goods Module", "PC-A/Enter Client Module"}},
    SearchCase{"computerAndDays", {day(2, 28), day(3, 1), "pc-a", {}, {}},
               {"PC-A/Enter Goods Module", "PC-A/Enter Goods Module"}},
    SearchCase{"quoteAndPercentAreText", {day(1, 1), day(12, 31), {}, "'s 50%", {}}, {"PC-B/It's 50% done"}},
    SearchCase{"underscoreIsNoWildcard", {day(1, 1), day(12, 31), {}, "50_", {}}, {}},
    SearchCase{"reversedDaysFindNothing", {day(3, 2), day(3, 1), {}, {}, {}}, {}}));

TEST_F(UserLogTest, aSearchWithoutBothDaysIsRefused)
{
    // Only the first day is missing here, and the text names that one.
    const auto found = frame::SearchUserLog(db(), {QDate(), day(3, 1), {}, {}, {}});
    ASSERT_FALSE(found);
    EXPECT_EQ(str(found.error()), "Plear choose the beginning date!");
}

TEST_F(UserLogTest, theAdministratorClearsWhatTheListShowsAndTheClearingIsLogged)
{
    // The search shows the two entries of March 1, and exactly these are to be cleared, not the
    // entries of the other days.
    const auto shown = frame::SearchUserLog(db(), {day(3, 1), day(3, 1), {}, {}, {}});
    ASSERT_TRUE(shown);
    const auto cleared = frame::ClearUserLog(db(), login("system", "Administrator"), *shown);
    ASSERT_TRUE(cleared) << str(cleared.error());
    EXPECT_EQ(*cleared, 2);
    const QStringList left = allContents();
    // Four entries minus the two cleared plus the one that records the clearing: 4 - 2 + 1 = 3.
    // The new entry comes last.
    ASSERT_EQ(left.size(), 3) << str(left.join(u'|'));
    EXPECT_EQ(left.mid(0, 2), QStringList({"PC-A/Enter Goods Module", "PC-A/Enter Client Module"}));
    EXPECT_TRUE(left.last().endsWith(frame::ClearUserLogText(2))) << str(left.last());

    // This list includes the entry of the first clearing, which is deleted as well; the one left
    // is written by the second clearing.
    const auto everything = frame::OpenUserLog(db());
    ASSERT_TRUE(frame::ClearUserLog(db(), login("system", "Administrator"), *everything));
    EXPECT_EQ(allContents().size(), 1) << "only the entry of the clearing stays";
}

TEST_F(UserLogTest, anyoneElseIsRefusedAndNothingIsDeleted)
{
    const auto shown = frame::OpenUserLog(db());
    const auto cleared = frame::ClearUserLog(db(), login("clerk", "Clerk"), *shown);
    ASSERT_FALSE(cleared);
    EXPECT_EQ(str(cleared.error()), frame::OnlyAdministratorText);
    // Still the four entries of SetUp, so the refusal neither deletes anything nor adds an entry
    // of its own.
    EXPECT_EQ(allContents().size(), 4);
}

} // namespace
