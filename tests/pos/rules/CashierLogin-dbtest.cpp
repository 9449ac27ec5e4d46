/*
 * Exercises cashier login, the waits after refused tries, cashier rights and password changes
 * against a central book and the terminal's local copy of it. The fixture downloads the master
 * rows and then opens both stores, so the two start with the same cashiers. Tests write SQL
 * straight into one or both stores, call the rule, and read back its answer or the stored column.
 * Going off-net moves the checks to the local copy and is not undone within a test, so it comes
 * after the steps that need the linked net.
 */
#include "pos/rules/PosLog.h"
#include "pos/rules/login/CashierLogin.h"
#include "pos/rules/login/CashierPassword.h"
#include "pos/rules/login/CashierRights.h"
#include "pos/support/PosTerminal.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace tvx;
using namespace tvx::pos;

namespace {

class CashierLoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The download puts the cashiers into the local file; without it a login after goOffNet()
        // would find nobody to check against.
        m_terminal.downloadMasterRows();
        m_stores = m_terminal.linkedStores();
    }
    // Reads the column from the given store, whichever store the work mode currently uses, so that
    // a test can check the two stores one by one.
    QString storedPassword(db::Connection &store)
    {
        return store.scalar(QStringLiteral("SELECT Password FROM QTCashier WHERE CashierNo = 'C1'"))->toString();
    }
    // Keeps two kinds of failure apart: a refused login comes back as an empty optional, while a
    // check that could not be carried out also fails the test with its error text.
    std::optional<PosCashier> logIn(const char *shop, const char *code, const char *password)
    {
        auto checked = CheckCashierLogin(*m_stores, QString::fromLatin1(shop), QString::fromLatin1(code),
                                         QString::fromLatin1(password));
        EXPECT_TRUE(checked) << checked.error().toStdString();
        return checked.valueOr(std::nullopt);
    }

    test::PosTerminal m_terminal;
    std::unique_ptr<PosConnections> m_stores;
};

TEST_F(CashierLoginTest, OnlyACashierOfTheBoundShopWithHisPasswordLogsIn)
{
    const struct {
        const char *name;
        bool offNet;
        const char *shop;
        const char *code;
        const char *password;
        const char *cashierNo;  // empty: refused
    } cases[] = {
        {"right code and password", false, "01", "001", "123", "C1"},
        {"wrong password", false, "01", "001", "124", ""},
        {"a cashier of another shop", false, "01", "002", "123", ""},
        {"unknown code", false, "01", "009", "123", ""},
        {"off-net against the local copy", true, "01", "001", "123", "C1"},
    };
    // The rows share one fixture and nothing links the terminal again, so the off-net row has to
    // stay last.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.offNet)
            m_stores->goOffNet();
        const auto cashier = logIn(c.shop, c.code, c.password);
        // A refusal is turned into an empty string, which matches the empty cashierNo of the
        // refused rows.
        EXPECT_EQ(cashier ? cashier->cashierNo.toStdString() : std::string(), c.cashierNo);
    }
}

TEST_F(CashierLoginTest, ACashierAddedAfterTheDownloadCannotLogInOffNet)
{
    // The row is inserted into the central book alone, after SetUp() has made the local copy. The
    // first login therefore finds C3, and the second, off-net, does not.
    ASSERT_TRUE(m_stores->central()->execute(
        QStringLiteral("INSERT INTO QTCashier (CashierNo, CashierCode, CashierName, Password, ShopNo) "
                       "VALUES ('C3', '003', 'Cid', :Password, '01')"),
        {{QStringLiteral("Password"), *frame::HashPassword(QStringLiteral("9"))}}));
    EXPECT_TRUE(logIn("01", "003", "9"));
    m_stores->goOffNet();
    EXPECT_FALSE(logIn("01", "003", "9"));
}

TEST_F(CashierLoginTest, APasswordKeptAsTypedIsAcceptedOnceAndHashedOnBothStores)
{
    // Both stores get the plain text, because the login below has to replace it in each of them.
    for (db::Connection *store : {m_stores->central(), &m_stores->local()})
        ASSERT_TRUE(store->execute(QStringLiteral("UPDATE QTCashier SET Password = 'plain7' WHERE CashierNo = 'C1'")));
    ASSERT_TRUE(logIn("01", "001", "plain7"));
    for (db::Connection *store : {m_stores->central(), &m_stores->local()}) {
        EXPECT_TRUE(frame::IsPasswordHash(storedPassword(*store)));
        EXPECT_TRUE(frame::VerifyPassword(storedPassword(*store), QStringLiteral("plain7")));
    }
    // By now the column holds a hash, so this login goes through the hash check instead of the
    // comparison with typed text.
    EXPECT_TRUE(logIn("01", "001", "plain7"));
}

TEST_F(CashierLoginTest, RefusedLoginsAreLoggedAndAfterThreeEachTryWaitsLonger)
{
    QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00"), Qt::ISODate);
    // The throttle reads the time through a reference to now, so moving that variable replaces
    // real waiting. now is declared first and thus outlives the throttle.
    LoginThrottle throttle([&now] { return now; });
    PosLog log(m_terminal.logFolder());
    const auto attempt = [&](const char *password) {
        auto tried = TryCashierLogin(*m_stores, throttle, log, QStringLiteral("01"), QStringLiteral("001"),
                                     QString::fromLatin1(password));
        EXPECT_TRUE(tried) << tried.error().toStdString();
        return tried.valueOr({});
    };
    // The wait is read before each try, so the third pass shows that two refusals cost nothing
    // yet. The third refusal brings the first wait of 2 s.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(throttle.waitBeforeTry().count(), 0);
        EXPECT_EQ(attempt("bad").refusal, QString::fromLatin1(LoginRefusedText));
    }
    // Each wait doubles from 2 s and stops growing at 30 s; a try within it is not even checked.
    for (const int seconds : {2, 4, 8, 16, 30, 30}) {
        EXPECT_EQ(throttle.waitBeforeTry(), std::chrono::seconds(seconds));
        // The right password is used on purpose: the refusal can then come from the wait alone.
        // Such a try does not lengthen the wait either; after the 2 s wait, one checked refusal
        // leads to 4 s, not 8 s. After 16 s, doubling would give 32 s, so the limit of 30 s
        // applies.
        EXPECT_EQ(attempt("123").refusal, LoginWaitText(std::chrono::seconds(seconds)));
        now = now.addSecs(seconds);
        EXPECT_EQ(attempt("bad").refusal, QString::fromLatin1(LoginRefusedText));
    }
    // The last refusal in the loop started another 30 s wait, which has to pass before the right
    // password is checked.
    now = now.addSecs(30);
    EXPECT_TRUE(attempt("123").cashier);
    // A successful login clears the count, so the next wrong password gets the plain refusal again
    // with no wait before it.
    EXPECT_EQ(throttle.waitBeforeTry().count(), 0);
    EXPECT_EQ(attempt("bad").refusal, QString::fromLatin1(LoginRefusedText));

    // The log file is looked up by the real date, not by the clock the throttle was given.
    QFile file(log.fileOf(QDate::currentDate()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray lines = file.readAll();
    // Checked refusals add up to 3 + 6 + 1 = 10. The six tries turned away by the wait and the
    // successful login add no such line.
    EXPECT_EQ(lines.count("cashier code \"001\""), 10);
    EXPECT_FALSE(lines.contains("bad"));
}

TEST_F(CashierLoginTest, RightsAreThoseTheBackOfficeGranted)
{
    // The right is granted in the central book after the download. It counts at once because
    // work() is the central connection while the terminal is linked.
    ASSERT_TRUE(m_stores->central()->execute(QStringLiteral("INSERT INTO QTCashierRight VALUES ('C2', 3)")));
    for (const auto &[cashier, right, held] : {std::tuple{"C1", CashierRight::CurrentStock, true},
                                                std::tuple{"C2", CashierRight::OpenSaleScreen, true},
                                                std::tuple{"C2", CashierRight::TakeOverShift, false}}) {
        const auto allowed = CheckCashierRight(m_stores->work(), QString::fromLatin1(cashier), right);
        ASSERT_TRUE(allowed);
        EXPECT_EQ(*allowed, held) << cashier << " " << static_cast<int>(right);
    }
}

TEST_F(CashierLoginTest, APasswordChangeChecksTheOldOneAndReachesBothStores)
{
    const struct {
        const char *oldPassword;
        const char *newPassword;
        const char *confirmation;
        const char *refusal;
    } cases[] = {
        {"999", "456", "456", OldPasswordWrongText},
        {"123", "456", "457", PasswordsDifferText},
        {"123", "456", "456", ""},
    };
    // The order matters: the two refused rows must leave 123 in force, or the third row would fail
    // on its old password. An empty refusal stands for success, as a good Status has an empty
    // error text.
    for (const auto &c : cases) {
        const Status changed = ChangeCashierPassword(*m_stores, QStringLiteral("C1"), QString::fromLatin1(c.oldPassword),
                                                     QString::fromLatin1(c.newPassword), QString::fromLatin1(c.confirmation));
        EXPECT_EQ(changed.error().toStdString(), c.refusal);
    }
    for (db::Connection *store : {m_stores->central(), &m_stores->local()})
        EXPECT_TRUE(frame::VerifyPassword(storedPassword(*store), QStringLiteral("456")));
    // Both stores now accept 456, so the refusal comes from being off-net and not from a wrong old
    // password.
    m_stores->goOffNet();
    EXPECT_FALSE(ChangeCashierPassword(*m_stores, QStringLiteral("C1"), QStringLiteral("456"), QStringLiteral("7"),
                                       QStringLiteral("7")));
}

} // namespace
