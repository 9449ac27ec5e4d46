/*
 * Runs frame::CreateDemoAccount against a real database server and checks what it leaves in the
 * AccountInfo registry, among the server's catalogs and in the recorded messages and notices. The
 * fixture points TOVEX_HOME at a temporary folder with copies of the shipped files, so a test can
 * remove the template without touching the build output. Tests prepare a starting state, call
 * createDemoAccount() and then look at the registry and the server. Because the default book's
 * catalog name is fixed, two of these tests cannot run at the same time against one server.
 */
#include "backoffice/frame/routines/books/DefaultAccount.h"

#include "backoffice/frame/routines/books/AccountRegistry.h"

#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// The folder of the test programs, where the build put the files the program ships with.
QString builtProgramFolder() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + u'/'; }

// A program folder of its own with account.tvx and Data/Tovex.dat, and a scratch catalog
// standing for the server's registry. The default book's name is fixed, so each test
// starts and ends without it.
class DefaultAccountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QFile::copy does not create folders, so Data has to exist before Data/Tovex.dat is
        // copied into it.
        const QDir home(m_home.path());
        ASSERT_TRUE(home.mkpath(QStringLiteral("Data")));
        for (const char *file : {"account.tvx", "Data/Tovex.dat"})
            ASSERT_TRUE(QFile::copy(builtProgramFolder() + QLatin1String(file), home.filePath(QLatin1String(file))))
                << file;
        // The variable belongs to the whole process. TearDown takes it away again so that later
        // tests are not sent to a folder that has been deleted.
        qputenv("TOVEX_HOME", m_home.path().toUtf8());
        // A run that was killed did not reach TearDown and may have left its book behind, so the
        // name is cleared here as well.
        removeDefaultBook();
    }
    void TearDown() override
    {
        removeDefaultBook();
        qunsetenv("TOVEX_HOME");
    }
    void removeDefaultBook()
    {
        // A failed lookup counts as "not there", which skips the drop.
        if (m_server.exists(frame::DefaultAccountDBName()).valueOr(false)) {
            // Database servers commonly refuse to drop a database that is in use, so the remaining
            // sessions are ended before the drop.
            ASSERT_TRUE(m_server.endOtherConnections(frame::DefaultAccountDBName()));
            ASSERT_TRUE(m_server.drop(frame::DefaultAccountDBName()));
        }
    }
    db::Connection &registry() { return m_registry.connection(); }
    // Returns -1 when the count fails, a value that matches neither 0 nor 1, the counts the tests
    // expect. EXPECT is used because the ASSERT macros work in void functions only.
    int registeredBooks()
    {
        auto n = registry().scalar(QStringLiteral("SELECT count(*) FROM AccountInfo"));
        EXPECT_TRUE(n) << str(n.error());
        return n ? n->toInt() : -1;
    }
    // The callback appends each notice text to m_notices, which keeps growing over several calls.
    // Clear the list before a second call whose notices are to be checked.
    void createDemoAccount() { frame::CreateDemoAccount(registry(), m_server, m_messages, [this](const QString &t) { m_notices << t; }); }
    // Prepares the registry ahead of createDemoAccount(), for tests that put rows into AccountInfo
    // or swap the table. A result that converts to false means success here, the reverse of calls
    // such as create() or execute(). A failing ASSERT ends this helper, not the test that called
    // it.
    void makeRegistry() { ASSERT_FALSE(frame::EnsureAccountRegistry(registry(), m_home.filePath(QStringLiteral("account.tvx")))); }

    QTemporaryDir m_home;
    const db::Server m_server{test::testServerParams()};
    test::ScratchCatalog m_registry{QStringLiteral("reg")};
    test::MessageRecorder m_messages;
    QStringList m_notices;
};

// Plays two program starts in a row. A clerk added to JBUser between them serves as the marker:
// the new book has one user, so a kept book counts 2, while a book restored again would be back at
// 1.
TEST_F(DefaultAccountTest, firstStartCreatesRegistryAndDefaultBookAndLaterStartsKeepThem)
{
    createDemoAccount();
    EXPECT_TRUE(m_messages.messages.isEmpty()) << str(m_messages.lastText());
    // The empty second text takes the waiting notice off the display, so both entries and their
    // order matter.
    EXPECT_EQ(m_notices, QStringList({QStringLiteral("Creating the Default Account,Please wait for a moment ......"), QString()}));

    auto rows = registry().query(QStringLiteral("SELECT AccountNo, AccountName, DBName, SqlPath, VersionFlag, BirthAlarm, "
                                                "PosFlag, USeOA FROM AccountInfo"));
    ASSERT_TRUE(rows) << str(rows.error());
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->value(QStringLiteral("AccountNo")).toInt(), 1);
    EXPECT_EQ(str(rows->text(QStringLiteral("AccountName"))), "Clothes(Default)");
    EXPECT_EQ(str(rows->text(QStringLiteral("DBName"))), "TovexDe14");
    EXPECT_EQ(rows->value(QStringLiteral("VersionFlag")).toInt(), 14);
    EXPECT_EQ(rows->value(QStringLiteral("BirthAlarm")).toInt(), 1);
    EXPECT_EQ(rows->value(QStringLiteral("PosFlag")).toInt(), 1) << "the first book becomes the point-of-sale book";
    EXPECT_EQ(rows->value(QStringLiteral("USeOA")).toInt(), 0);
    // SqlPath is compared for the embedded server alone, where the expected value can be built
    // from the data folder in the server's parameters, made absolute and ended with a slash.
    if (m_server.kind() == db::ServerKind::Sqlite) {
        EXPECT_EQ(str(rows->text(QStringLiteral("SqlPath"))), str(QDir(m_server.params().dataFolder).absolutePath() + u'/'));
    }

    auto book = m_server.connect(frame::DefaultAccountDBName());
    ASSERT_TRUE(book) << str(book.error());
    EXPECT_EQ(str((*book)->scalar(QStringLiteral("SELECT UserCode FROM JBUser WHERE SystemFlag = 1"))->toString()), "system");
    ASSERT_TRUE((*book)->execute(QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES ('002', 'clerk', 'Clerk')")));
    // Lets go of the test's own connection, so that the second start meets the book without a
    // session of this test open on it.
    book->reset();

    m_notices.clear();
    createDemoAccount();
    EXPECT_TRUE(m_messages.messages.isEmpty()) << str(m_messages.lastText());
    EXPECT_TRUE(m_notices.isEmpty());
    EXPECT_EQ(registeredBooks(), 1);
    auto again = m_server.connect(frame::DefaultAccountDBName());
    ASSERT_TRUE(again) << str(again.error());
    EXPECT_EQ((*again)->scalar(QStringLiteral("SELECT count(*) FROM JBUser"))->toInt(), 2) << "the book was not made again";
}

// One row that is in the registry before the start. The edition goes into VersionFlag, where the
// default book has 14.
struct RegisteredBook {
    const char *accountName;
    const char *dbName;
    int edition;
};

class NoDefaultBookTest : public DefaultAccountTest, public ::testing::WithParamInterface<RegisteredBook> {};

// A single match with the default book, by edition, account name or catalog name, is enough to
// stop its creation. It is a quiet decision: no message appears, the row count stays at 1 and no
// catalog is made.
TEST_P(NoDefaultBookTest, whenTheRegistryAlreadyHasABookOfTheEditionOrOfTheDefaultNames)
{
    makeRegistry();
    const RegisteredBook b = GetParam();
    ASSERT_TRUE(registry().execute(QStringLiteral("INSERT INTO AccountInfo (AccountNo, AccountName, DBName, VersionFlag) "
                                                  "VALUES (7, :AccountName, :DBName, :VersionFlag)"),
                                   {{QStringLiteral("AccountName"), QString::fromLatin1(b.accountName)},
                                    {QStringLiteral("DBName"), QString::fromLatin1(b.dbName)},
                                    {QStringLiteral("VersionFlag"), b.edition}}));
    createDemoAccount();
    EXPECT_TRUE(m_messages.messages.isEmpty()) << str(m_messages.lastText());
    EXPECT_EQ(registeredBooks(), 1);
    EXPECT_FALSE(*m_server.exists(frame::DefaultAccountDBName()));
}

// Each row matches in one respect only, so dropping that one check would make its case fail.
// "Shop" shares just edition 14; the next two share the account name, once in other letter case;
// the last shares the catalog name in lower case with edition 9. Name comparison therefore has to
// ignore case.
INSTANTIATE_TEST_SUITE_P(Registry, NoDefaultBookTest,
                         ::testing::Values(RegisteredBook{"Shop", "ShopBook", 14},
                                           RegisteredBook{"Clothes(Default)", "Other", 9},
                                           RegisteredBook{"CLOTHES(default)", "Other", 9},
                                           RegisteredBook{"Other", "tovexde14", 9}));

TEST_F(DefaultAccountTest, noDefaultBookWithoutTheTemplate)
{
    // Without the template there is nothing to restore from. That is treated as a normal start and
    // not as an error, hence the empty message list.
    ASSERT_TRUE(QFile::remove(m_home.filePath(QStringLiteral("Data/Tovex.dat"))));
    createDemoAccount();
    EXPECT_TRUE(m_messages.messages.isEmpty()) << str(m_messages.lastText());
    EXPECT_EQ(registeredBooks(), 0) << "the registry is made all the same";
    EXPECT_FALSE(*m_server.exists(frame::DefaultAccountDBName()));
}

TEST_F(DefaultAccountTest, anExistingCatalogOfTheDefaultNameIsNotReplaced)
{
    // The catalog gets a Keep table as its marker. The inner block closes the connection before
    // the start under test runs, and afterwards Keep must be the one table in it.
    ASSERT_TRUE(m_server.create(frame::DefaultAccountDBName()));
    {
        auto there = m_server.connect(frame::DefaultAccountDBName());
        ASSERT_TRUE(there) << str(there.error());
        ASSERT_TRUE((*there)->executeScript(QStringLiteral("CREATE TABLE Keep (Id INTEGER)")));
    }
    createDemoAccount();
    ASSERT_EQ(m_messages.messages.size(), 1);
    EXPECT_EQ(str(m_messages.lastTitle()), "Error");
    EXPECT_TRUE(m_messages.lastText().startsWith(QStringLiteral("Account book restored unsuccessfully!Reason: ")))
        << str(m_messages.lastText());
    EXPECT_EQ(registeredBooks(), 0);
    auto there = m_server.connect(frame::DefaultAccountDBName());
    ASSERT_TRUE(there) << str(there.error());
    // A failed listing becomes an empty list, which the size check stops before first() is called
    // on it.
    const QStringList tables = (*there)->tableNames().valueOr({});
    ASSERT_EQ(tables.size(), 1) << "nothing was written into it";
    // Some servers fold unquoted table names to lower case, so the letter case of Keep is not
    // compared.
    EXPECT_EQ(tables.first().compare(QStringLiteral("Keep"), Qt::CaseInsensitive), 0);
}

TEST_F(DefaultAccountTest, aForeignFileUnderTheDefaultNameIsNotReplaced)
{
    if (m_server.kind() != db::ServerKind::Sqlite)
        GTEST_SKIP() << "only the embedded server keeps a book as a file";
    // The embedded server's file for a book is the catalog name in lower case with ".db" added.
    const QString file = QDir(m_server.params().dataFolder).filePath(QStringLiteral("tovexde14.db"));
    {
        // The block's end closes the file, which flushes the text to disk before the start under
        // test looks at it.
        QFile stray(file);
        ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
        stray.write("not a database");
    }
    createDemoAccount();
    ASSERT_EQ(m_messages.messages.size(), 1);
    EXPECT_TRUE(m_messages.lastText().startsWith(QStringLiteral("Account book restored unsuccessfully!Reason: ")));
    QFile stray(file);
    ASSERT_TRUE(stray.open(QIODevice::ReadOnly));
    EXPECT_EQ(stray.readAll(), QByteArray("not a database"));
    stray.close();
    // The test made this file itself, past the server, and so removes it itself and does not leave
    // it to TearDown.
    stray.remove();
    EXPECT_EQ(registeredBooks(), 0);
}

TEST_F(DefaultAccountTest, aBookThatCannotBeRegisteredIsRemovedAgain)
{
    makeRegistry();
    // A registry that turns this edition's rows away lets the restore succeed and the row fail.
    ASSERT_TRUE(registry().executeScript(QStringLiteral(
        "DROP TABLE AccountInfo; CREATE TABLE AccountInfo (AccountNo INTEGER PRIMARY KEY, AccountName VARCHAR(50), "
        "DBName VARCHAR(64), SqlPath VARCHAR(255), VersionFlag INTEGER CHECK (VersionFlag <> 14), BirthAlarm SMALLINT, "
        "PosFlag SMALLINT, USeOA SMALLINT)")));
    // The restore comes before the registry row, so a refused row leaves a finished book that
    // nothing refers to. It has to be dropped again, or the next start would find the name taken.
    // The empty title and the other text set this failure apart from a failed restore, titled
    // "Error".
    createDemoAccount();
    ASSERT_EQ(m_messages.messages.size(), 1);
    EXPECT_EQ(str(m_messages.lastTitle()), "");
    EXPECT_EQ(m_messages.messages.last().icon, frame::MessageIcon::Error);
    EXPECT_TRUE(m_messages.lastText().startsWith(QStringLiteral("Created the  Default Account has failed!Reason:")))
        << str(m_messages.lastText());
    EXPECT_FALSE(*m_server.exists(frame::DefaultAccountDBName()));
    EXPECT_EQ(registeredBooks(), 0);
}

// Missing one of the two names is no error: the call succeeds and its value, false, says that no
// row was written.
TEST_F(DefaultAccountTest, updateAccountInpWritesNothingWithoutBothNames)
{
    makeRegistry();
    for (const auto &[account, dbName] : {std::pair{QString(), QStringLiteral("Book")}, std::pair{QStringLiteral("Book"), QString()}}) {
        auto r = frame::UpdateAccountInp(registry(), account, dbName, QString());
        ASSERT_TRUE(r) << str(r.error());
        EXPECT_FALSE(*r);
    }
    EXPECT_EQ(registeredBooks(), 0);
}

} // namespace
