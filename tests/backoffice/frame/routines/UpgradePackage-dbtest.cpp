/*
 * Follows an upgrade from the maker's side to the customer's. A version row takes its scripts from
 * the Temp folder, BuildUpgradePackage writes the package below the program's home folder, and
 * UpdateOldAccount brings an older book to the new version from it. SetUp gives each test a
 * temporary home, two books with the same schema and a login as system administrator. The order is
 * fixed: scripts in Temp, then the version row saved in the reference book, then the build, then
 * the upgrade.
 */
#include "backoffice/frame/routines/books/UpgradePackage.h"

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/routines/books/AccountUpgrade.h"
#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "platform/db/SqliteFileCheck.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

bool writeFile(const QString &file, const QByteArray &content)
{
    QFile out(file);
    // The number of bytes is compared so that a partly written file counts as a failure too.
    return out.open(QIODevice::WriteOnly) && out.write(content) == content.size();
}

// The maker's reference book and a customer's book of the version before, with the scripts
// of a new version in the program's Temp folder.
class UpgradePackageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { accountdb::registerProcedures(); }
    void SetUp() override
    {
        // Has to be set before any routine under test looks for its folders, or they would work in
        // the real home folder; TearDown takes it back so that later tests do not see a deleted
        // directory.
        qputenv("TOVEX_HOME", m_home.path().toUtf8());
        for (test::ScratchCatalog *book : {&m_reference, &m_customer}) {
            const Status st = accountdb::createBookSchema(book->connection());
            ASSERT_TRUE(st) << str(st.error());
        }
        ASSERT_TRUE(QDir(m_home.path()).mkpath(QStringLiteral("Temp")));
        ASSERT_TRUE(QDir(m_home.path()).mkpath(QStringLiteral("Data")));
        // The table script ends its batch with a GO line. The view in the next file selects from
        // this table, so the table script has to run before the view script.
        ASSERT_TRUE(writeFile(temp("Table.txt"), "CREATE TABLE XTPackProbe (Id INTEGER)\nGO\n"));
        ASSERT_TRUE(writeFile(temp("ProcedureView.txt"), "CREATE VIEW V_PackProbe AS SELECT Id FROM XTPackProbe\n"));
        ASSERT_TRUE(writeFile(temp("Description.txt"), "A probe table"));
        ASSERT_TRUE(writeFile(m_programFile, "the program"));
        m_login.CurrentUserCode = QStringLiteral("system");
        m_login.CurrentUserName = QStringLiteral("Administrator");
        // The login names the reference book as the current one, since that is the book a package
        // is built from.
        m_login.CurrentDBName = m_reference.name();
    }
    void TearDown() override { qunsetenv("TOVEX_HOME"); }

    QString temp(const char *name) const { return m_home.filePath(QStringLiteral("Temp/") + QLatin1String(name)); }
    QString home(const QString &name) const { return m_home.filePath(name); }
    db::Connection &reference() { return m_reference.connection(); }
    // Appending reads the script files from Temp into the new row, and only saving stores the row
    // in the book. A failed ASSERT leaves just this helper, not the test that called it.
    void addVersion(double version)
    {
        auto versions = frame::OpenUpgradeVersions(reference());
        ASSERT_TRUE(versions) << str(versions.error());
        ASSERT_TRUE(frame::AppendUpgradeVersion(*versions, reference(), version, QDate(2027, 1, 5)));
        ASSERT_TRUE(frame::SaveUpgradeVersions(*versions, reference()));
    }
    // The version of a book is the highest one in its XTUpgrade table, so the rows of older
    // versions stay beside it.
    static double version(db::Connection &book) { return book.scalar(QStringLiteral("SELECT MAX(CurrVersion) FROM XTUpgrade"))->toDouble(); }

    QTemporaryDir m_home;
    // Uses m_home, so it has to be declared after it: members are initialized in the order of
    // their declaration.
    QString m_programFile = m_home.filePath(QStringLiteral("program"));
    test::ScratchCatalog m_reference{QStringLiteral("pkref")};
    test::ScratchCatalog m_customer{QStringLiteral("pkold")};
    const db::Server m_server{test::testServerParams()};
    frame::LoginContext m_login;
    test::MessageRecorder m_messages;
};

TEST_F(UpgradePackageTest, newVersionRowsTakeTheirScriptsAndTheNextKeys)
{
    auto versions = frame::OpenUpgradeVersions(reference());
    ASSERT_TRUE(versions);
    ASSERT_TRUE(frame::AppendUpgradeVersion(*versions, reference(), 14.06, QDate(2027, 1, 5)));
    ASSERT_TRUE(frame::AppendUpgradeVersion(*versions, reference(), 14.07, QDate(2027, 1, 6)));
    // The two rows above already hold their own copies of the script texts, so removing the file
    // affects only the next append.
    ASSERT_TRUE(QFile::remove(temp("Description.txt")));
    EXPECT_FALSE(frame::AppendUpgradeVersion(*versions, reference(), 14.08, QDate(2027, 1, 7)));
    // The schema brings five version rows and the two accepted ones make seven; the refused 14.08
    // adds none.
    ASSERT_EQ(versions->rowCount(), 7) << "a missing script file adds no row";
    EXPECT_DOUBLE_EQ(frame::LatestUpgradeVersion(*versions), 14.07);
    ASSERT_TRUE(frame::SaveUpgradeVersions(*versions, reference()));
    auto stored = reference().query(QStringLiteral("SELECT UpgradeID, TableSQL, Description FROM XTUpgrade ORDER BY UpgradeID"));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->rowCount(), 7);
    // Keys go on from the highest one present: rows 5 and 6, counted from 0, are the new versions
    // with the keys 6 and 7.
    EXPECT_EQ(stored->value(6, QStringLiteral("UpgradeID")).toInt(), 7);
    EXPECT_EQ(str(stored->value(5, QStringLiteral("Description")).toString()), "A probe table");
    EXPECT_TRUE(stored->value(6, QStringLiteral("TableSQL")).toString().contains(QLatin1String("XTPackProbe")));
}

TEST_F(UpgradePackageTest, aBuiltPackageUpgradesAnOlderBookAtItsNextStart)
{
    addVersion(14.06);
    // Files left by an earlier build. The extensions differ in case on purpose: both have to be
    // gone from Data after the build.
    ASSERT_TRUE(writeFile(home(QStringLiteral("Data/Older1.MDF")), "old"));
    ASSERT_TRUE(writeFile(home(QStringLiteral("Data/Older1.ldf")), "old"));
    QStringList statusLine;
    const auto built = frame::BuildUpgradePackage(reference(), m_server, m_login, m_programFile, m_messages,
                                                    [&](const QString &text) { statusLine << text; });
    ASSERT_TRUE(built) << str(built.error());
    EXPECT_EQ(str(statusLine.last()), "制作升级程序完成！");
    EXPECT_EQ(str(m_messages.lastText()), "制作升级程序完成！");
    for (const char *file : {"Upgrade.dat", "Pack/Upgrade.dat", "Pack/tovexback", "Pack/Data/Tovex.dat"})
        EXPECT_TRUE(QFileInfo::exists(home(QString::fromLatin1(file)))) << file;
    // QDir matches name filters without regard to case by default, so a leftover Older1.MDF would
    // show up in this list. Only the file named after the reference book may remain.
    const QStringList shipped = QDir(home(QStringLiteral("Data"))).entryList({QStringLiteral("*.mdf"), QStringLiteral("*.ldf")}, QDir::Files);
    EXPECT_EQ(shipped, QStringList({m_reference.name() + QStringLiteral("1.mdf")}));

    // The template restores on any server: an SQLite book of the new version, without the
    // reference book's log.
    const QString templateFile = home(QStringLiteral("Pack/Data/Tovex.dat"));
    ASSERT_TRUE(db::checkSqliteFile(templateFile));
    db::ConnectionParams params;
    params.sqliteFile = templateFile;
    // Opened read-only, so that checking the template cannot change it.
    params.readOnly = true;
    db::Connection shippedBook(params);
    ASSERT_TRUE(shippedBook.open());
    EXPECT_DOUBLE_EQ(version(shippedBook), 14.06);
    EXPECT_EQ(shippedBook.scalar(QStringLiteral("SELECT COUNT(*) FROM XTUserLog"))->toInt(), 0);

    // Drops the messages of the build, so that what is recorded from here on comes from the
    // upgrade.
    m_messages.messages.clear();
    EXPECT_EQ(frame::UpdateOldAccount(m_customer.connection(), m_server, QStringLiteral("system"), m_messages),
              frame::UpgradeResult::Upgraded)
        << str(m_messages.lastText());
    EXPECT_DOUBLE_EQ(version(m_customer.connection()), 14.06);
    // The view exists only if the view script ran, and that script needs the table of the first
    // one. The count itself may be 0; it matters only that the query succeeds.
    EXPECT_TRUE(m_customer.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM V_PackProbe"))) << "the scripts ran";
    // The module list is not part of the scripts, yet it has to match the reference book after the
    // upgrade.
    EXPECT_EQ(m_customer.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM XTModule"))->toInt(),
              reference().scalar(QStringLiteral("SELECT COUNT(*) FROM XTModule"))->toInt());

    m_messages.messages.clear();
    // The reference book already stands at 14.06, the version of the package, so nothing is done
    // to it.
    EXPECT_EQ(frame::UpdateOldAccount(reference(), m_server, QStringLiteral("system"), m_messages), frame::UpgradeResult::Unchanged);
    EXPECT_TRUE(m_messages.messages.isEmpty()) << "a book of the package's version is not asked";
    // The build is logged once in the reference book, although the shipped template has an empty
    // log.
    EXPECT_EQ(reference().scalar(QStringLiteral("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent = :t"),
                                 {{"t", QStringLiteral("Build the upgrade package of version 14.06")}})
                  ->toInt(),
              1);
}

TEST_F(UpgradePackageTest, aSecondBuildReplacesWhatThePackageHeld)
{
    addVersion(14.06);
    ASSERT_TRUE(frame::BuildUpgradePackage(reference(), m_server, m_login, m_programFile, m_messages));
    addVersion(14.07);
    // Other content than at the first build, so that a program file left in the package would be
    // noticed.
    ASSERT_TRUE(writeFile(m_programFile, "the next program"));
    const auto again = frame::BuildUpgradePackage(reference(), m_server, m_login, m_programFile, m_messages);
    ASSERT_TRUE(again) << str(again.error());

    // The package carries the version data in three places; a build that renewed only some of them
    // would leave a mix of 14.06 and 14.07.
    for (const char *file : {"Upgrade.dat", "Pack/Upgrade.dat", "Pack/Data/Tovex.dat"}) {
        db::ConnectionParams params;
        params.sqliteFile = home(QString::fromLatin1(file));
        params.readOnly = true;
        db::Connection package(params);
        ASSERT_TRUE(package.open()) << file;
        EXPECT_DOUBLE_EQ(version(package), 14.07) << file;
        for (const char *table : {"XTUpgrade", "XTModule"}) {
            const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table));
            // Equal counts show that the second build did not add its rows to those of the first,
            // which would leave more rows than the reference book has.
            EXPECT_EQ(package.scalar(count)->toInt(), reference().scalar(count)->toInt()) << file << " " << table;
        }
    }
    QFile program(home(QStringLiteral("Pack/tovexback")));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), QByteArray("the next program"));
}

TEST_F(UpgradePackageTest, onlyTheSystemAdministratorBuildsPackages)
{
    // The clerk is a real operator of the book, so the refusal is not due to an unknown user.
    ASSERT_TRUE(reference().execute(QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES ('002', 'clerk', 'Clerk')")));
    m_login.CurrentUserCode = QStringLiteral("clerk");
    const auto built = frame::BuildUpgradePackage(reference(), m_server, m_login, m_programFile, m_messages);
    ASSERT_FALSE(built);
    EXPECT_EQ(str(m_messages.lastText()), frame::OnlyAdministratorText);
    // The refusal has to come before the first file is written: neither the upgrade file nor the
    // Pack folder may appear.
    EXPECT_FALSE(QFileInfo::exists(home(QStringLiteral("Upgrade.dat"))));
    EXPECT_FALSE(QFileInfo::exists(home(QStringLiteral("Pack"))));
}

} // namespace
