/*
 * Logs in without the account window, by book, operator name and password, and checks the
 * resulting error or the filled LoginContext. The test server with its two books is built once, by
 * the first test that needs it, and shared through g_server. Each test opens its own connection to
 * the registry, from which LogInUnattended finds the book. An environment object removes the
 * server after the last test.
 */
#include "backoffice/frame/routines/session/UnattendedLogin.h"

#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frame/routines/session/LoginOperator.h"
#include "platform/db/Connection.h"

#include "backoffice/frame/routines/AccountTestServer.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace tvx;

namespace {

struct Case {
    const char *name;
    const char *book;
    const char *password;
    const char *error;         // empty when the login succeeds
    const char *loggedInBook;  // the book it succeeds in
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// Shop: the administrator has the password "shop-pw"; Outlet: no password set yet.
class UnattendedLoginServer {
public:
    UnattendedLoginServer()
    {
        frame::AccountBook shop = m_server.addBook(QStringLiteral("Shop"));
        m_server.addBook(QStringLiteral("Outlet"));
        // ASSERT macros cannot be used in a constructor, so a failure here ends the whole run
        // through qFatal.
        if (auto st = frame::SetFirstPassword(m_server.bookConnection(shop), QStringLiteral("001"),
                                              QStringLiteral("shop-pw"));
            !st)
            qFatal("%s", qPrintable(st.error()));
    }
    test::AccountTestServer &server() { return m_server; }

private:
    test::AccountTestServer m_server;
};

std::unique_ptr<UnattendedLoginServer> g_server;

class ServerEnvironment : public ::testing::Environment {
public:
    // Destroys the server while the test program is still running normally, not during the
    // destruction of global objects, whose order across source files is not fixed.
    void TearDown() override { g_server.reset(); }
};
// Registered during static initialization, before the tests run. GoogleTest takes ownership of the
// object, so nothing here deletes it.
const auto *const g_environment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

class UnattendedLoginTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        if (!g_server)
            g_server = std::make_unique<UnattendedLoginServer>();
        // The connection goes to the registry and not to a book; the book is chosen by the login
        // itself.
        m_connection = std::make_unique<db::Connection>(g_server->server().registry().params());
        ASSERT_TRUE(m_connection->open());
    }

    std::unique_ptr<db::Connection> m_connection;
    test::MessageRecorder m_messages;
};

TEST_P(UnattendedLoginTest, checksThePasswordAsTheAccountWindowDoes)
{
    const Case &c = GetParam();
    frame::LoginContext login;
    const frame::UnattendedLogin given{QString::fromUtf8(c.book), QStringLiteral("Administrator"),
                                       QString::fromUtf8(c.password)};
    const auto st = frame::LogInUnattended(*m_connection, g_server->server().registryCatalog(), given, login);
    EXPECT_EQ(st.error().toStdString(), std::string(c.error));
    EXPECT_EQ(st.ok(), *c.error == 0);
    // A refused login must leave the context without a user.
    EXPECT_EQ(login.CurrentUserName.isEmpty(), !st.ok());
    if (st.ok()) {
        EXPECT_EQ(login.CurrentAccountName.toStdString(), std::string(c.loggedInBook));
        // The login is given the operator's name, Administrator, while the context also receives
        // the code that belongs to it, system.
        EXPECT_EQ(login.CurrentUserCode.toStdString(), "system");
    }
}

// The wrong password differs from the right one only in the case of its first letter, so passwords
// are compared with case.
INSTANTIATE_TEST_SUITE_P(
    Logins, UnattendedLoginTest,
    ::testing::Values(Case{"firstListedBook", "", "shop-pw", "", "Shop"},
                      Case{"bookByName", "Shop", "shop-pw", "", "Shop"},
                      Case{"wrongPassword", "Shop", "Shop-pw", "The password imported is wrong!", ""},
                      // the first password is set in the account window, never by the environment
                      Case{"noPasswordYet", "Outlet", "",
                           "Administrator has no password yet. Set a password in the account window first.", ""},
                      Case{"unknownBook", "Warehouse", "shop-pw", "There is no account book Warehouse.", ""}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace
