/*
 * Checks the login step that moves a connection from the registry of account books to a chosen
 * book and fills the LoginContext with that book's options. Each test has its own test server,
 * adds books to its registry and selects them as read back from the visible list. The connection
 * under test is separate from the registry connection, so a test can ask which catalog it is on.
 * The last test combines the step with LoginSnapshot, which undoes it.
 */
#include "backoffice/frame/routines/session/LoginBook.h"

#include "backoffice/frame/routines/AccountTestServer.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frame/routines/session/LoginSnapshot.h"
#include "shared/routines/IniFile.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

class LoginBookTest : public ::testing::Test {
protected:
    // Opened with the registry's parameters, so every test starts on the registry, as a login does
    // before a book is chosen.
    void SetUp() override
    {
        m_connection = std::make_unique<db::Connection>(m_server.registry().params());
        ASSERT_TRUE(m_connection->open());
    }
    db::Connection &connection() { return *m_connection; }
    // Reads the book from the registry at the time of the call, so options changed by an UPDATE
    // are included; the value returned by addBook would still hold the old ones. An unlisted name
    // records a failure and yields an empty book.
    frame::AccountBook listedBook(const QString &name)
    {
        auto books = frame::ReadVisibleAccountBooks(m_server.registry(), {});
        EXPECT_TRUE(books) << str(books.error());
        for (const frame::AccountBook &b : books.valueOr({}))
            if (b.AccountName == name)
                return b;
        ADD_FAILURE() << "not listed: " << str(name);
        return {};
    }
    // Which catalog the connection is on: its book's name from JBOrgan, or the registry.
    QString catalogOf(db::Connection &c)
    {
        // Books have no AccountInfo table, so the query fails there and the organisation name is
        // asked for instead.
        if (c.scalar(QStringLiteral("SELECT 1 FROM AccountInfo LIMIT 1")))
            return QStringLiteral("registry");
        return c.scalar(QStringLiteral("SELECT OrganName FROM JBOrgan")).valueOr({}).toString();
    }
    // Gives a book its own organisation record, so that two books can be told apart by name. A
    // book without one is given a default record when it is selected, with the name "Tovex".
    void nameBook(const frame::AccountBook &book, const QString &organName)
    {
        ASSERT_TRUE(m_server.bookConnection(book).execute(
            QStringLiteral("INSERT INTO JBOrgan (OrganNO, OrganCode, OrganName) VALUES ('001', '1200', :n)"),
            {{QStringLiteral("n"), organName}}));
    }

    test::MessageRecorder m_messages;
    test::AccountTestServer m_server;
    std::unique_ptr<db::Connection> m_connection;
    frame::LoginContext login;
};

TEST_F(LoginBookTest, selectionMovesTheConnectionAndLoadsTheBooksOptions)
{
    const frame::AccountBook added = m_server.addBook(QStringLiteral("Shop"));
    // Has to run before listedBook reads the row. The values differ from one another where
    // possible, so that mixed-up fields show. SqlPath is set to a foreign folder because the login
    // must take the local data folder instead.
    ASSERT_TRUE(m_server.registry().execute(QStringLiteral(
        "UPDATE AccountInfo SET SqlPath = '/elsewhere/', StorageCountType = 2, GetBillType = 1, OrderNoLength = 5, "
        "MinusStorage = 1, PrintPrivew = 1, USeOA = 1, AlarmBeforeDay = 7, SGetPriceType = 3, BuyPriceType = 2")));
    const QString ini = frame::ConfigServerIniPath();
    ASSERT_TRUE(frame::WriteIniValue(ini, QStringLiteral("Select"), QStringLiteral("StoreNo"), QStringLiteral("S01")));
    ASSERT_TRUE(frame::WriteIniValue(ini, QStringLiteral("Select"), QStringLiteral("SupplierNo"), QStringLiteral("V9")));
    // The ini file gets a store and a supplier but no client, so this old value must be emptied
    // and not carried over from an earlier book.
    login.DefaultClientNo = QStringLiteral("stale");

    auto selected = frame::SelectAccountBook(connection(), m_server.registry(), listedBook(QStringLiteral("Shop")), login);
    // Two checks: the first that no error occurred, the second that the book was opened, since a
    // book that does not open is a success holding false.
    ASSERT_TRUE(selected) << str(selected.error());
    ASSERT_TRUE(*selected);
    EXPECT_EQ(str(catalogOf(connection())), "Tovex");  // the book's new organisation record

    EXPECT_EQ(login.CurrentAccountNo, added.AccountNo);
    EXPECT_EQ(str(login.CurrentAccountName), "Shop");
    EXPECT_EQ(str(login.CurrentDBName), str(added.DBName));
    EXPECT_EQ(str(login.SqlPath), str(frame::DataFolder()));
    EXPECT_EQ(login.StorageCountType, 2);
    EXPECT_EQ(login.GetBillType, 1);
    EXPECT_EQ(login.OrderNoLength, 5);
    EXPECT_TRUE(login.MinusStorage);
    EXPECT_TRUE(login.PrintPrivew);
    EXPECT_TRUE(login.USeOA);
    EXPECT_TRUE(login.BirthAlarm);
    EXPECT_TRUE(login.PosFlag);
    EXPECT_EQ(login.AlarmBeforeDay, 7);
    EXPECT_EQ(login.SGetPriceType, 3);
    EXPECT_EQ(login.BuyPriceType, 2);
    EXPECT_EQ(str(login.OrgDptNo), "1111");
    EXPECT_EQ(str(login.DefaultStoreNo), "S01");
    EXPECT_TRUE(login.DefaultClientNo.isEmpty());
    EXPECT_EQ(str(login.DefaultSupplierNo), "V9");
}

TEST_F(LoginBookTest, hostedBookIsAlwaysThePointOfSaleBook)
{
    m_server.addBook(QStringLiteral("Shop"));
    frame::AccountBook second = m_server.addBook(QStringLiteral("Outlet"));
    // The second book added is not the point of sale book, which makes it suitable for showing the
    // override.
    ASSERT_FALSE(second.PosFlag);
    frame::GetAccountSet(second, login);
    EXPECT_FALSE(login.PosFlag);
    // With the hosted name set, the flag becomes true although the book's own PosFlag is still
    // false.
    login.HostedDBName = second.DBName;
    frame::GetAccountSet(second, login);
    EXPECT_TRUE(login.PosFlag);
}

TEST_F(LoginBookTest, bookThatDoesNotOpenLeavesTheConnectionWhereItWas)
{
    // Registers a book whose database was never created, so it is listed but cannot be opened.
    ASSERT_TRUE(m_server.registry().execute(QStringLiteral(
        "INSERT INTO AccountInfo (AccountNo, AccountName, DBName, VersionFlag) VALUES (5, 'Lost', 'LostBook', 14)")));
    auto selected = frame::SelectAccountBook(connection(), m_server.registry(), listedBook(QStringLiteral("Lost")), login);
    ASSERT_TRUE(selected) << str(selected.error());
    EXPECT_FALSE(*selected);
    EXPECT_EQ(str(catalogOf(connection())), "registry");
    // The chosen book's options are loaded all the same.
    EXPECT_EQ(str(login.CurrentDBName), "LostBook");
}

TEST_F(LoginBookTest, cancelledChangeOfBookPutsBackTheBookAndItsOperator)
{
    // Both books get a named record before they are selected, so the selection finds one and does
    // not create the default.
    const frame::AccountBook shop = m_server.addBook(QStringLiteral("Shop"));
    const frame::AccountBook outlet = m_server.addBook(QStringLiteral("Outlet"));
    nameBook(shop, QStringLiteral("Shop Ltd"));
    nameBook(outlet, QStringLiteral("Outlet Ltd"));
    ASSERT_TRUE(*frame::SelectAccountBook(connection(), m_server.registry(), listedBook(QStringLiteral("Shop")), login));
    // Set after the selection, as the operator belongs to the book now open and has to come back
    // with it.
    login.CurrentUserNo = QStringLiteral("002");
    login.CurrentUserName = QStringLiteral("Clerk");

    // Must be taken before the second selection, because it keeps the connection and login as they
    // are at this moment.
    const frame::LoginSnapshot before(connection(), login);
    ASSERT_TRUE(*frame::SelectAccountBook(connection(), m_server.registry(), listedBook(QStringLiteral("Outlet")), login));
    EXPECT_EQ(str(catalogOf(connection())), "Outlet Ltd");
    EXPECT_EQ(str(login.CurrentAccountName), "Outlet");

    // Brings back the connection and the context together; restoring one alone would leave the
    // options of one book working on the data of another.
    ASSERT_TRUE(before.restore(connection(), login));
    EXPECT_EQ(str(catalogOf(connection())), "Shop Ltd");
    EXPECT_EQ(str(login.CurrentAccountName), "Shop");
    EXPECT_EQ(login.CurrentAccountNo, shop.AccountNo);
    EXPECT_EQ(str(login.CurrentUserName), "Clerk");
    // 1200 is the OrganCode written by nameBook; the default record in the first test gave 1111.
    EXPECT_EQ(str(login.OrgDptNo), "1200");
}

} // namespace
