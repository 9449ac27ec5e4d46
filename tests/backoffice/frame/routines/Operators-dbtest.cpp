/*
 * Runs the operator routines (edit permission, password change, deletion, administrator
 * confirmation) against one scratch account book with five users. A gtest environment builds the
 * book before the first test and drops it after the last; the tests reach it through g_book and
 * db(). The rows are shared by all the tests, so a test that alters or deletes a user has to put
 * that user back at its end.
 */
#include "backoffice/frame/routines/rights/Operators.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/PasswordHash.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tvx;
using frame::AdminConfirmation;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// One book for the whole program: hashing passwords is slow on purpose.
class OperatorBook {
public:
    // User 001 is not inserted here. setPassword only updates, so that row has to come from
    // createBookSchema. The others cover the cases of the tests: 002 is an ordinary user, 003 an
    // administrator who is stopped, 004 has no password, and 005 is an administrator without one.
    OperatorBook()
    {
        if (auto st = accountdb::createBookSchema(db()); !st)
            qFatal("%s", qPrintable(st.error()));
        setPassword("001", "admin-pw");
        add("002", "clerk", "O'Clerk", "clerk-pw", 0, 0);
        add("003", "boss", "Stopped Boss", "boss-pw", 1, 1);
        add("004", "spare", "Spare", "", 0, 0);
        add("005", "fresh", "Fresh Admin", "", 0, 1);
    }
    db::Connection &db() { return m_book.connection(); }
    // The last two numbers are StopFlag and SystemFlag, in that order. The row must be in the
    // table before setPassword runs, because that is an UPDATE and would change nothing without
    // it.
    void add(const char *no, const char *code, const char *name, const char *password, int stop, int system)
    {
        run("INSERT INTO JBUser (UserNo, UserCode, UserName, StopFlag, SystemFlag) VALUES (:n, :c, :u, :s, :a)",
            {{"n", QString::fromUtf8(no)}, {"c", QString::fromUtf8(code)}, {"u", QString::fromUtf8(name)},
             {"s", stop}, {"a", system}});
        setPassword(no, password);
    }
    void setPassword(const char *no, const char *password)
    {
        const QString plain = QString::fromUtf8(password);
        // An empty password is stored as empty text and not as the hash of an empty string. The
        // "Fresh Admin" cases depend on this difference.
        run("UPDATE JBUser SET Password = :p WHERE UserNo = :n",
            {{"n", QString::fromUtf8(no)},
             {"p", plain.isEmpty() ? QStringLiteral("") : frame::HashPassword(plain).valueOr({})}});
    }
    QString password(const char *userNo)
    {
        return db().scalar(QStringLiteral("SELECT Password FROM JBUser WHERE UserNo = :n"),
                           {{QStringLiteral("n"), QString::fromUtf8(userNo)}})
            .valueOr({})
            .toString();
    }

private:
    // Stops the whole program on an SQL error, since no test could give a meaningful result on a
    // half-filled book.
    void run(const char *sql, const db::Params &params)
    {
        if (auto r = db().execute(QString::fromUtf8(sql), params); !r)
            qFatal("%s", qPrintable(r.error()));
    }
    test::ScratchCatalog m_book{QStringLiteral("operators")};
};

// Empty until SetUp has run, so db() must not be called while static objects are still being
// initialised.
std::unique_ptr<OperatorBook> g_book;

class BookEnvironment : public ::testing::Environment {
public:
    void SetUp() override { g_book = std::make_unique<OperatorBook>(); }
    // Drops the scratch catalog while main is still running instead of leaving it to the
    // destruction of static objects.
    void TearDown() override { g_book.reset(); }
};
// Registration has to happen before RUN_ALL_TESTS, which a static initialiser ensures. gtest takes
// ownership of the environment and deletes it, so the pointer must not be deleted here.
const auto *const g_environment = ::testing::AddGlobalTestEnvironment(new BookEnvironment);

// Fills in only the number and the code; no real login takes place.
frame::LoginContext loggedIn(const char *no, const char *code)
{
    frame::LoginContext login;
    login.CurrentUserNo = QString::fromUtf8(no);
    login.CurrentUserCode = QString::fromUtf8(code);
    return login;
}

db::Connection &db() { return g_book->db(); }

TEST(Operators, OnlyTheAdministratorChangesOthersAndSystemRows)
{
    const auto admin = loggedIn("001", "system");
    const auto clerk = loggedIn("002", "clerk");
    // The clerk may edit his own row, 002, but is refused 004, 001 and an empty number. The
    // administrator may edit each target tried, including the empty number and 003, which carries
    // the system flag.
    const struct {
        const frame::LoginContext &who;
        const char *target;
        bool may;
    } cases[] = {
        {admin, "002", true}, {admin, "", true},   {admin, "003", true}, {clerk, "002", true},
        {clerk, "004", false}, {clerk, "", false}, {clerk, "001", false},
    };
    for (const auto &c : cases) {
        const auto may = frame::MayEditOperator(db(), c.who, QString::fromUtf8(c.target));
        // The result has two layers: may itself tells whether the check could be made, and *may
        // holds the answer. Reading the answer first would confuse a database error with a
        // refusal.
        ASSERT_TRUE(may) << str(may.error());
        EXPECT_EQ(*may, c.may) << str(c.who.CurrentUserCode) << " on '" << c.target << "'";
    }
}

TEST(Operators, PasswordChangeChecksTheOldOneAndStoresAHash)
{
    const auto clerk = loggedIn("002", "clerk");
    EXPECT_EQ(str(frame::ChangeOwnPassword(db(), clerk, "wrong", "new-pw", "new-pw").error()),
              "The old password you input is wrong!");
    EXPECT_EQ(str(frame::ChangeOwnPassword(db(), clerk, "clerk-pw", "new-pw", "new-pv").error()),
              "The new password and the confirm password are different!");
    // The two new passwords agree here, so it is their emptiness that is refused. Together with
    // the calls above this makes three refusals, and the next line shows that none of them touched
    // the stored password.
    EXPECT_FALSE(frame::ChangeOwnPassword(db(), clerk, "clerk-pw", "", ""));
    EXPECT_TRUE(frame::VerifyPassword(g_book->password("002"), "clerk-pw"));

    const Status changed = frame::ChangeOwnPassword(db(), clerk, "clerk-pw", "new-pw", "new-pw");
    ASSERT_TRUE(changed) << str(changed.error());
    const QString stored = g_book->password("002");
    EXPECT_TRUE(frame::IsPasswordHash(stored));
    EXPECT_TRUE(frame::VerifyPassword(stored, "new-pw"));
    // Puts the old password back for the other tests. A failing ASSERT above returns early and
    // skips this.
    g_book->setPassword("002", "clerk-pw");
}

TEST(Operators, DeletingTakesTheRightsAlongAndSparesAdministrators)
{
    // Two users get a right each: the one of 004 has to vanish with its user, while the one of 003
    // has to survive the refused deletion.
    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO XTOPRight (UserNo, ModuleId, RightTypeNo) VALUES "
                                            "('004', '00110001', '1'), ('003', '00110001', '1')")));
    // A table name cannot be bound as a parameter, so it is put into the text; the user number is
    // bound.
    const auto count = [](const char *table, const char *userNo) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UserNo = :n").arg(QLatin1String(table)),
                           {{QStringLiteral("n"), QString::fromUtf8(userNo)}})
            ->toInt();
    };
    EXPECT_EQ(str(frame::DeleteOperator(db(), loggedIn("002", "clerk"), "004").error()), frame::OnlyAdministratorText);
    EXPECT_EQ(str(frame::DeleteOperator(db(), loggedIn("001", "system"), "003").error()),
              "System administrator's data can not be deleted!");
    EXPECT_EQ(count("XTOPRight", "003"), 1);

    const Status deleted = frame::DeleteOperator(db(), loggedIn("001", "system"), "004");
    ASSERT_TRUE(deleted) << str(deleted.error());
    EXPECT_EQ(count("JBUser", "004"), 0);
    EXPECT_EQ(count("XTOPRight", "004"), 0);
    // Brings the user back for the other tests, without the right that was added above.
    g_book->add("004", "spare", "Spare", "", 0, 0);
}

TEST(Operators, OnlyAnActiveAdministratorWithHisPasswordConfirms)
{
    // The first case shows that blanks around name and password are ignored. "Stopped Boss" gives
    // the correct password and is still turned away as stopped, and an unknown name gets the same
    // outcome as a clerk. For "Fresh Admin", who has no stored password, an empty entry asks for a
    // new password while any text counts as wrong. The apostrophe in "O'Clerk" would break a query
    // that pasted the name between quotes.
    const struct {
        const char *name;
        const char *password;
        AdminConfirmation outcome;
    } cases[] = {
        {" Administrator ", " admin-pw ", AdminConfirmation::Confirmed},
        {"Administrator", "other", AdminConfirmation::WrongPassword},
        {"O'Clerk", "clerk-pw", AdminConfirmation::NotAdministrator},
        {"Stopped Boss", "boss-pw", AdminConfirmation::Stopped},
        {"Nobody", "", AdminConfirmation::NotAdministrator},
        {"Fresh Admin", "", AdminConfirmation::NewPasswordNeeded},
        {"Fresh Admin", "anything", AdminConfirmation::WrongPassword},
    };
    for (const auto &c : cases) {
        const auto outcome = frame::CheckOPerator(db(), QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        ASSERT_TRUE(outcome) << str(outcome.error());
        EXPECT_EQ(outcome->outcome, c.outcome) << c.name;
    }
    // Compared letter for letter, so a change of the wording has to be made here as well.
    EXPECT_EQ(str(frame::AdminConfirmationText(AdminConfirmation::NotAdministrator)), "Olny administrator can do it!");
}

} // namespace
