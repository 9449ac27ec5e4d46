/*
 * Checks how account books are numbered, listed, hidden and opened through the AccountInfo table
 * of a registry catalog. Most tests add books with AccountTestServer::addBook, which creates a
 * catalog and registers it, then change the registry through the frame routines and read it back
 * with ReadVisibleAccountBooks. The fixture's server also sets the program folder that the
 * routines read, so it has to exist before they are called. The tests of the script and of opening
 * the registry use catalogs of their own, because the fixture's registry is already set up.
 */
#include "backoffice/frame/routines/books/AccountRegistry.h"

#include "backoffice/frame/routines/AccountTestServer.h"
#include "backoffice/frame/routines/books/BookBackup.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// gtest builds a new fixture for each test, so every test starts with an empty registry and book
// numbers begin at 1 again.
class AccountRegistryTest : public ::testing::Test {
protected:
    db::Connection &registry() { return m_server.registry(); }

    // Keeps the order in which the books are read. An empty hosted name sets no limit, a database
    // name narrows the list to that book. A failed read marks the test as failed and gives an
    // empty list.
    QStringList listed(const QString &hosted = {})
    {
        auto books = frame::ReadVisibleAccountBooks(registry(), hosted);
        EXPECT_TRUE(books) << str(books.error());
        QStringList names;
        for (const frame::AccountBook &b : books.valueOr({}))
            names << b.AccountName;
        return names;
    }
    // Counts hidden books and those of other editions too, unlike listed(). A failed query gives
    // -1, which no real count can be.
    int rowCount()
    {
        return registry().scalar(QStringLiteral("SELECT COUNT(*) FROM AccountInfo")).valueOr(-1).toInt();
    }

    test::AccountTestServer m_server;
};

TEST_F(AccountRegistryTest, scriptCreatesTheRegistryOnAnEmptyCatalogOnly)
{
    test::ScratchCatalog fresh(QStringLiteral("reg"));
    const QString script = frame::ProgramFolder() + QStringLiteral("account.tvx");
    // The routine returns the failure, if there is one, so an empty result means success.
    const auto failed = frame::EnsureAccountRegistry(fresh.connection(), script);
    ASSERT_FALSE(failed) << str(failed->text);
    // The odd letter case shows that the lookup of the table ignores case.
    EXPECT_TRUE(frame::CatalogObjectExists(fresh.connection(), {}, QStringLiteral("ACCountInfo")).valueOr(false));
    auto books = frame::ReadVisibleAccountBooks(fresh.connection(), {});
    ASSERT_TRUE(books) << str(books.error());
    EXPECT_TRUE(books->isEmpty());
    // Running the script again would fail on the existing table.
    EXPECT_FALSE(frame::EnsureAccountRegistry(fresh.connection(), script));
}

TEST_F(AccountRegistryTest, registrationNumbersBooksAndGivesThePosFlagToTheFirstOnly)
{
    const frame::AccountBook first = m_server.addBook(QStringLiteral("Shop"));
    const frame::AccountBook second = m_server.addBook(QStringLiteral("Warehouse"));
    EXPECT_EQ(first.AccountNo, 1);
    EXPECT_EQ(second.AccountNo, 2);

    auto books = frame::ReadVisibleAccountBooks(registry(), {});
    ASSERT_TRUE(books) << str(books.error());
    ASSERT_EQ(books->size(), 2);
    const frame::AccountBook &a = books->at(0);
    const frame::AccountBook &b = books->at(1);
    EXPECT_EQ(str(a.DBName), str(first.DBName));
    EXPECT_EQ(a.VersionFlag, frame::ProgramEditionNo);
    EXPECT_EQ(str(a.SqlPath), str(frame::DataFolder()));
    EXPECT_TRUE(a.PosFlag);
    EXPECT_FALSE(b.PosFlag);
    EXPECT_TRUE(a.BirthAlarm);
    EXPECT_FALSE(a.USeOA);
    // Options never given read as empty, the price coefficients as 1.
    EXPECT_FALSE(a.MinusStorage);
    EXPECT_EQ(a.OrderNoLength, 0);
    EXPECT_TRUE(a.OrgDptNo.isEmpty());
    EXPECT_DOUBLE_EQ(a.CPriceX, 1.0);
    EXPECT_DOUBLE_EQ(a.CPriceY, 1.0);
}

TEST_F(AccountRegistryTest, registrationRefusesBadAndTakenNamesWithoutWriting)
{
    m_server.addBook(QStringLiteral("Shop"));
    const int before = rowCount();
    struct Case {
        const char *name;
        const char *db;
    };
    // Each pair is refused for its own reason: an empty book name, a path in the database name, a
    // bracket in it, and a book name that differs from "Shop" only in case.
    for (const Case &c : {Case{"", "Fresh"}, Case{"Other", "../x"}, Case{"Other", "Demo]x"}, Case{"SHOP", "Fresh"}}) {
        auto r = frame::RegisterAccountBook(registry(), QString::fromLatin1(c.name), QString::fromLatin1(c.db), {});
        EXPECT_FALSE(r) << c.name << " / " << c.db;
    }
    EXPECT_EQ(rowCount(), before);
}

TEST_F(AccountRegistryTest, listsVisibleBooksOfThisEditionOnly)
{
    const frame::AccountBook shop = m_server.addBook(QStringLiteral("Shop"));
    const frame::AccountBook hidden = m_server.addBook(QStringLiteral("Hidden"));
    const frame::AccountBook outlet = m_server.addBook(QStringLiteral("Outlet"));
    // Written directly, with a VersionFlag that this edition does not list. AccountNo 9 stays
    // clear of 1 to 3, which the books above received.
    ASSERT_TRUE(registry().execute(QStringLiteral(
        "INSERT INTO AccountInfo (AccountNo, AccountName, DBName, VersionFlag) VALUES (9, 'Older', 'Older12', 12)")));
    ASSERT_TRUE(frame::HideAccountBook(registry(), hidden.AccountNo));

    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Shop"), QStringLiteral("Outlet")}));
    // The hosted book is found whatever the letter case of its database name.
    EXPECT_EQ(listed(outlet.DBName.toUpper()), QStringList{QStringLiteral("Outlet")});
    // Naming a book as the hosted one does not bring it back when it is hidden or belongs to
    // another edition.
    EXPECT_TRUE(listed(hidden.DBName).isEmpty());
    EXPECT_TRUE(listed(QStringLiteral("Older12")).isEmpty());

    ASSERT_TRUE(frame::ShowAllAccountBooks(registry()));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Shop"), QStringLiteral("Hidden"), QStringLiteral("Outlet")}));
    EXPECT_TRUE(shop.PosFlag);
}

TEST_F(AccountRegistryTest, organisationCodeGoesToItsOwnBookOnly)
{
    const frame::AccountBook shop = m_server.addBook(QStringLiteral("Shop"));
    const frame::AccountBook outlet = m_server.addBook(QStringLiteral("Outlet"));
    ASSERT_TRUE(frame::SetAccountOrgDptNo(registry(), outlet.AccountNo, QStringLiteral("1234")));
    // No book has number 77, so the call must report failure instead of quietly updating no row.
    EXPECT_FALSE(frame::SetAccountOrgDptNo(registry(), 77, QStringLiteral("1234")));
    auto books = frame::ReadVisibleAccountBooks(registry(), {});
    ASSERT_TRUE(books);
    EXPECT_TRUE(books->at(0).OrgDptNo.isEmpty());
    EXPECT_EQ(str(books->at(1).OrgDptNo), "1234");
    EXPECT_EQ(books->at(0).AccountNo, shop.AccountNo);
}

TEST_F(AccountRegistryTest, registryConnectionReachesTheCatalogOnTheSameServer)
{
    const frame::AccountBook shop = m_server.addBook(QStringLiteral("Shop"));
    // Starts from the connection of a book and ends at the registry catalog. The result holds a
    // pointer to the new connection, hence the two stars below.
    auto registry = frame::ConnectAccountRegistry(m_server.bookConnection(shop), m_server.registryCatalog());
    ASSERT_TRUE(registry) << str(registry.error());
    auto books = frame::ReadVisibleAccountBooks(**registry, {});
    ASSERT_TRUE(books) << str(books.error());
    ASSERT_EQ(books->size(), 1);
    EXPECT_EQ(str(books->at(0).AccountName), "Shop");
}

TEST_F(AccountRegistryTest, openingTheRegistryCreatesAMissingCatalogAndSweepsLeftOverParts)
{
    // This only makes up a name. The catalog must not exist yet, and the test has to drop it
    // itself at the end.
    const QString catalog = test::uniqueCatalogName(QStringLiteral("newreg"));
    const db::Server server(test::testServerParams());
    // A backup killed halfway left its part file where backups go.
    const QString backups = frame::DefaultBackupFolder(server);
    ASSERT_TRUE(QDir().mkpath(backups));
    QFile killed(QDir(backups).filePath(QStringLiteral(".Shop.dat.part-killed")));
    ASSERT_TRUE(killed.open(QIODevice::WriteOnly));
    killed.close();
    db::Connection connection(db::ConnectionParams{});
    frame::LoginContext login;
    auto opened = frame::OpenAccountRegistry(connection, test::AccountTestServer::settings(), catalog, login);
    ASSERT_TRUE(opened) << str(opened.error());
    EXPECT_TRUE(*opened);
    EXPECT_TRUE(connection.isOpen());
    EXPECT_FALSE(killed.exists());
    // Closed first, so that this connection does not hold the catalog when it is dropped.
    connection.close();
    EXPECT_TRUE(server.exists(catalog).valueOr(false));
    EXPECT_TRUE(server.drop(catalog));
}

} // namespace
