/*
 * Runs the operator login against a scratch database: checking name and password, setting a first
 * password, completing the login and listing the names. All tests share one book, built on first
 * use, so rows added by one test stay for the later ones, and each added operator has a UserNo of
 * its own. A login goes in two stages: the check finds the operator and may replace a plain
 * password by its hash, then CompleteLogin fills a LoginContext and, if the book has an
 * organisation code, writes the log row.
 */
#include "backoffice/frame/routines/session/LoginOperator.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/PasswordHash.h"
#include "support/MessageRecorder.h"
#include "support/OperationLogGone.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace tvx;
using frame::LoginOutcome;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// One book for the whole program: hashing passwords is slow on purpose.
class LoginBookFixture {
public:
    // A failed set-up ends the program through qFatal, since the tests cannot run without the
    // tables and operators. Administrator is not added here, yet the cases below expect that name
    // without a password, so it has to come with the new book.
    LoginBookFixture()
    {
        if (auto st = accountdb::createBookSchema(db()); !st)
            qFatal("%s", qPrintable(st.error()));
        add(QStringLiteral("002"), QStringLiteral("clerk"), QStringLiteral("Clerk"), hash("secret"), 0);
        add(QStringLiteral("003"), QStringLiteral("gone"), QStringLiteral("Stopped"), hash("secret"), 1);
        add(QStringLiteral("004"), QStringLiteral("obrien"), QStringLiteral("O'Brien"), hash("pw"), 0);
    }
    db::Connection &db() { return m_book.connection(); }
    // The password is stored exactly as given. Callers pass a hash, plain text or an empty string
    // to get the three kinds of stored password the login has to deal with.
    void add(const QString &no, const QString &code, const QString &name, const QString &password, int stop)
    {
        auto r = db().execute(QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName, Password, StopFlag) "
                                             "VALUES (:n, :c, :u, :p, :s)"),
                              {{QStringLiteral("n"), no}, {QStringLiteral("c"), code}, {QStringLiteral("u"), name},
                               {QStringLiteral("p"), password}, {QStringLiteral("s"), stop}});
        if (!r)
            qFatal("%s", qPrintable(r.error()));
    }
    // A failed query reads as an empty string, so the comparison in the calling test fails instead
    // of the program stopping.
    QString storedPassword(const QString &userNo)
    {
        return db().scalar(QStringLiteral("SELECT Password FROM JBUser WHERE UserNo = :n"), {{QStringLiteral("n"), userNo}})
            .valueOr({})
            .toString();
    }
    static QString hash(const char *plain) { return frame::HashPassword(QString::fromUtf8(plain)).valueOr({}); }

private:
    test::ScratchCatalog m_book{QStringLiteral("login")};
};

std::unique_ptr<LoginBookFixture> g_book;

// The book goes before the program ends, while the database drivers are still there.
class BookEnvironment : public ::testing::Environment {
public:
    void TearDown() override { g_book.reset(); }
};
// Registered while the globals are initialised, before the tests run. GoogleTest owns the
// environment and deletes it, so nothing here may delete it.
const auto *const g_environment = ::testing::AddGlobalTestEnvironment(new BookEnvironment);

// Building on the first call means that a run which filters these tests out does not pay for the
// hashing.
LoginBookFixture &book()
{
    if (!g_book)
        g_book = std::make_unique<LoginBookFixture>();
    return *g_book;
}

// A refused login is still a successful result, with the reason in its outcome; the expectation
// fails only when the check itself could not be made. A default LoginCheck is returned then, so
// the calling test goes on to its own expectations.
frame::LoginCheck check(const QString &name, const QString &password)
{
    auto r = frame::CheckOperatorLogin(book().db(), name, password);
    EXPECT_TRUE(r) << str(r.error());
    return r.valueOr({});
}

struct LoginCase {
    const char *name;
    const char *password;
    LoginOutcome outcome;
    const char *message;
};

// GoogleTest prints the parameter of a failing case with this operator; without it the struct
// would appear as raw bytes.
std::ostream &operator<<(std::ostream &os, const LoginCase &c) { return os << c.name << " / " << c.password; }

class LoginMessages : public ::testing::TestWithParam<LoginCase> {};

TEST_P(LoginMessages, refusalsCarryTheirMessage)
{
    const LoginCase &c = GetParam();
    const frame::LoginCheck result = check(QString::fromUtf8(c.name), QString::fromUtf8(c.password));
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(str(frame::LoginRefusalText(result.outcome)), c.message);
    // The user is filled in only for these two outcomes. A stopped operator with the right
    // password still comes back without a name, so a caller cannot go on with a refused user.
    const bool found = result.outcome == LoginOutcome::LoggedIn || result.outcome == LoginOutcome::NewPasswordNeeded;
    EXPECT_EQ(result.user.UserName.isEmpty(), !found);
}

// SECRET is refused where secret is stored, so case counts in the password. A stopped operator is
// told so only after giving the right password; with a wrong one the answer is the ordinary
// password refusal. The name with quotes is just an unknown user, as it reaches the query as a
// value. Administrator has no password yet: an empty one asks for a new password, while a typed
// one is wrong.
INSTANTIATE_TEST_SUITE_P(
    Operators, LoginMessages,
    ::testing::Values(LoginCase{"Nobody", "secret", LoginOutcome::UnknownUser, "The User Name imported is wrong!"},
                      LoginCase{"Clerk", "wrong", LoginOutcome::WrongPassword, "The password imported is wrong!"},
                      LoginCase{"Clerk", "SECRET", LoginOutcome::WrongPassword, "The password imported is wrong!"},
                      LoginCase{"Clerk", "secret", LoginOutcome::LoggedIn, ""},
                      LoginCase{"clerk", "secret", LoginOutcome::LoggedIn, ""},
                      LoginCase{"Stopped", "secret", LoginOutcome::Stopped, "该用户帐号已停止！请与系统管理员联系"},
                      LoginCase{"Stopped", "wrong", LoginOutcome::WrongPassword, "The password imported is wrong!"},
                      LoginCase{"O'Brien", "pw", LoginOutcome::LoggedIn, ""},
                      LoginCase{"x' OR '1'='1", "pw", LoginOutcome::UnknownUser, "The User Name imported is wrong!"},
                      LoginCase{"Administrator", "", LoginOutcome::NewPasswordNeeded, ""},
                      LoginCase{"Administrator", "admin", LoginOutcome::WrongPassword,
                                "The password imported is wrong!"}));

TEST(LoginPasswords, plainStoredPasswordIsAcceptedOnceAndReplacedByItsHash)
{
    book().add(QStringLiteral("010"), QStringLiteral("legacy"), QStringLiteral("Legacy"), QStringLiteral("old"), 0);
    // Plain text is compared with case as well, and a refused attempt must leave the row
    // untouched: it still holds old afterwards.
    EXPECT_EQ(check(QStringLiteral("Legacy"), QStringLiteral("OLD")).outcome, LoginOutcome::WrongPassword);
    EXPECT_EQ(str(book().storedPassword(QStringLiteral("010"))), "old");

    EXPECT_EQ(check(QStringLiteral("Legacy"), QStringLiteral("old")).outcome, LoginOutcome::LoggedIn);
    const QString stored = book().storedPassword(QStringLiteral("010"));
    EXPECT_TRUE(frame::IsPasswordHash(stored)) << str(stored);
    // The same password again, this time compared with the hash that the first login has written.
    EXPECT_EQ(check(QStringLiteral("Legacy"), QStringLiteral("old")).outcome, LoginOutcome::LoggedIn);
}

// The start-up builds its window while the password is compared: the book stays as it was
// until the check is finished.
TEST(LoginPasswords, startedCheckWritesNothingBeforeItIsFinished)
{
    // The password is plain on purpose: replacing it by its hash is the write that has to wait for
    // finish(). A hash in the row would leave nothing to observe.
    book().add(QStringLiteral("012"), QStringLiteral("late"), QStringLiteral("Late"), QStringLiteral("plain"), 0);
    auto started = frame::StartOperatorLogin(book().db(), QStringLiteral("Late"), QStringLiteral("plain"));
    ASSERT_TRUE(started) << str(started.error());
    EXPECT_EQ(str(book().storedPassword(QStringLiteral("012"))), "plain");

    const auto finished = started->finish(book().db());
    ASSERT_TRUE(finished) << str(finished.error());
    EXPECT_EQ(finished->outcome, LoginOutcome::LoggedIn);
    EXPECT_EQ(str(finished->user.UserNo), "012");
    EXPECT_TRUE(frame::IsPasswordHash(book().storedPassword(QStringLiteral("012"))));
}

TEST(LoginPasswords, operatorWithoutPasswordMustSetOneBeforeLoggingIn)
{
    book().add(QStringLiteral("011"), QStringLiteral("newbie"), QStringLiteral("Newbie"), QStringLiteral(""), 0);
    // The null QString() matches the empty string stored in the row, so both count as no password.
    const frame::LoginCheck first = check(QStringLiteral("Newbie"), QString());
    ASSERT_EQ(first.outcome, LoginOutcome::NewPasswordNeeded);
    EXPECT_EQ(str(first.user.UserNo), "011");

    // An empty password, or one with a blank at either end, is refused, and the operator can still
    // set a first one afterwards.
    for (const char *refused : {"", " padded", "padded "})
        EXPECT_FALSE(frame::SetFirstPassword(book().db(), QStringLiteral("011"), QString::fromLatin1(refused)))
            << "\"" << refused << "\"";
    ASSERT_TRUE(frame::SetFirstPassword(book().db(), QStringLiteral("011"), QStringLiteral("n3w")));
    EXPECT_TRUE(frame::IsPasswordHash(book().storedPassword(QStringLiteral("011"))));
    // Once set, the empty password no longer logs in and nobody can set a "first" one again.
    EXPECT_EQ(check(QStringLiteral("Newbie"), QString()).outcome, LoginOutcome::WrongPassword);
    EXPECT_EQ(check(QStringLiteral("Newbie"), QStringLiteral("n3w")).outcome, LoginOutcome::LoggedIn);
    // Refused because a password is already stored; the login after it shows that n3w was not
    // overwritten.
    EXPECT_FALSE(frame::SetFirstPassword(book().db(), QStringLiteral("011"), QStringLiteral("other")));
    EXPECT_EQ(check(QStringLiteral("Newbie"), QStringLiteral("n3w")).outcome, LoginOutcome::LoggedIn);
}

TEST(LoginCompletion, setsTheOperatorAndLogsOnlyOnceTheBookHasAnOrganisationCode)
{
    test::MessageRecorder messages;
    const auto logRows = [] {
        return book().db().scalar(QStringLiteral("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent = 'Log on system'"))
            .valueOr(-1)
            .toInt();
    };
    // Counted beforehand because the book is shared and may hold log rows of earlier tests; only
    // the difference matters.
    const int before = logRows();
    frame::LoginContext login;
    // OrgDptNo is still empty here, so the operator is set but no log row is written.
    ASSERT_TRUE(frame::CompleteLogin(book().db(), {QStringLiteral("002"), QStringLiteral("clerk"), QStringLiteral("Clerk")},
                                     login));
    EXPECT_EQ(str(login.CurrentUserNo), "002");
    EXPECT_EQ(str(login.CurrentUserCode), "clerk");
    EXPECT_EQ(str(login.CurrentUserName), "Clerk");
    // The operator's number stands in the condition between two letters P: 002 becomes P002P.
    EXPECT_TRUE(login.ClientRightWhere.contains(QStringLiteral("P002P"))) << str(login.ClientRightWhere);
    EXPECT_EQ(logRows(), before);

    login.OrgDptNo = QStringLiteral("1111");
    ASSERT_TRUE(frame::CompleteLogin(book().db(),
                                     {QStringLiteral("001"), QStringLiteral("system"), QStringLiteral("Administrator")},
                                     login));
    // Operator 001 gets a condition that is true for every row, blanks included, in place of one
    // built from the number.
    EXPECT_EQ(str(login.ClientRightWhere), " 1=1 ");
    EXPECT_EQ(logRows(), before + 1);
    const auto who = book().db().scalar(
        QStringLiteral("SELECT UserNo FROM XTUserLog WHERE ActionContent = 'Log on system' ORDER BY LogID DESC LIMIT 1"));
    // The UserNo column of the log receives the operator's name, not 001.
    EXPECT_EQ(str(who.valueOr({}).toString()), "Administrator");
    EXPECT_TRUE(messages.messages.isEmpty()) << str(messages.lastText());
}

TEST(LoginCompletion, aLogOnThatCannotBeWrittenStillLogsTheOperatorIn)
{
    test::MessageRecorder messages;
    frame::LoginContext login;
    login.OrgDptNo = QStringLiteral("1111");
    const test::OperationLogGone gone(book().db());
    ASSERT_TRUE(gone.ok());
    const auto done = frame::CompleteLogin(
        book().db(), {QStringLiteral("002"), QStringLiteral("clerk"), QStringLiteral("Clerk")}, login);
    ASSERT_TRUE(done) << str(done.error());
    // The two results are kept apart: done tells that the operator is logged in, done->log that
    // the log row could not be written. The caller decides what to do about the second, as no
    // message is shown here.
    EXPECT_FALSE(done->log);
    EXPECT_EQ(str(login.CurrentUserName), "Clerk");
    EXPECT_TRUE(messages.messages.isEmpty()) << str(messages.lastText());
}

TEST(LoginCompletion, refusedConditionLeavesThePreviousOperator)
{
    frame::LoginContext login;
    login.CurrentUserName = QStringLiteral("Clerk");
    // The number becomes part of the condition text, so one with an apostrophe is refused. The
    // condition has to be settled before the context is changed, or a refusal would leave the new
    // name with the old rights.
    EXPECT_FALSE(frame::CompleteLogin(book().db(), {QStringLiteral("x'1"), QStringLiteral("x"), QStringLiteral("X")},
                                      login));
    EXPECT_EQ(str(login.CurrentUserName), "Clerk");
}

TEST(LoginList, namesEveryOperatorStoppedOnesIncluded)
{
    auto names = frame::OperatorNames(book().db());
    ASSERT_TRUE(names) << str(names.error());
    // Administrator has to come first; for the others only their presence is checked.
    EXPECT_EQ(str(names->value(0)), "Administrator");
    EXPECT_TRUE(names->contains(QStringLiteral("Stopped")));
    EXPECT_TRUE(names->contains(QStringLiteral("O'Brien")));
}

} // namespace
