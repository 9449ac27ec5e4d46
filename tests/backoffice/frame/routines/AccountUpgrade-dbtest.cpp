/*
 * Runs UpdateOldAccount on scratch account books and checks its result, the messages shown and the
 * state of the book afterwards. The XTUpgrade rows of the book and of the package Upgrade.dat
 * decide the path, so a test first sets both, then calls upgrade() and reads the book again.
 * Within the same whole version number the package's scripts run in the book itself. A higher
 * whole number asks for a new book, into which the old one is copied. The fixture points
 * TOVEX_HOME at a temporary folder with a copy of the package, which the tests may change freely.
 */
#include "backoffice/frame/routines/books/AccountUpgrade.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/books/BookBackup.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <vector>

using namespace tvx;
using frame::MessageAnswer;
using frame::UpgradeResult;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// The link /proc/self/exe leads to the running test program, so the folder is found from any
// working directory. The closing slash lets callers append a file name directly.
QString builtProgramFolder() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + u'/'; }

// These four are beginnings of messages and are mostly compared with startsWith. Failed is also
// joined with a reason for an exact comparison.
const QString Question = QStringLiteral("The edition is not latest and the system will upgrade the account-book");
const QString NotAdmin = QStringLiteral("You're not the system administrator, you can't upgrade the account book!");
const QString Safety = QStringLiteral("For the safety of data, the system will require you found a new account-book");
const QString Failed = QStringLiteral("Upgrading has failed!The reason:");

// One row of XTUpgrade: a version with the script for its tables and the script for its procedures
// and views. Either script may be empty.
struct PackageRow {
    double version;
    QString tableSql;
    QString procedureViewSql;
};

// The table that the table script of a package row creates, named after its version.
QString versionTable(double version) { return QStringLiteral("Up%1").arg(qRound(version * 100)); }

// Version 3.5 gives a script that creates Up350 and, after the GO line, inserts one row. Whether
// that table exists later tells whether the script of this version ran.
PackageRow creatingItsTable(double version)
{
    return {version, QStringLiteral("CREATE TABLE %1 (Id INTEGER)\nGO\nINSERT INTO %1 VALUES (1)").arg(versionTable(version)),
            QString()};
}

// A program folder with the upgrade package that the build wrote, an account book made
// from the schema, and the operators "system" (the administrator) and "clerk". Numbers
// are read under a locale with a decimal comma, which must not change any decision.
class AccountUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(QFile::copy(builtProgramFolder() + QStringLiteral("Upgrade.dat"), packageFile()));
        // QFile::copy also copies the permissions. If the built package is read-only, the changes
        // that the tests make to the copy would fail without this line.
        QFile::setPermissions(packageFile(), QFile::ReadOwner | QFile::WriteOwner);
        qputenv("TOVEX_HOME", m_home.path().toUtf8());
        auto st = accountdb::createBookSchema(book());
        ASSERT_TRUE(st) << str(st.error());
        ASSERT_TRUE(book().execute(QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES ('002', 'clerk', 'Clerk')")));
        auto package = packageConnection();
        // Marks every module name in the package. After an upgrade a name that starts with
        // "Shipped " must have come from the package and not from the schema.
        ASSERT_TRUE(package->execute(QStringLiteral("UPDATE XTModule SET ModuleName = 'Shipped ' || ModuleName")));
    }
    void TearDown() override
    {
        // The temporary folder goes away with the fixture, so the variable must not keep naming
        // it. The locale holds for the whole process and is reset for the same reason.
        qunsetenv("TOVEX_HOME");
        QLocale::setDefault(QLocale::c());
    }

    QString packageFile() const { return m_home.filePath(QStringLiteral("Upgrade.dat")); }
    db::Connection &book() { return m_book.connection(); }
    // The package is opened as an SQLite file whatever kind of server holds the books. The caller
    // owns the connection.
    std::unique_ptr<db::Connection> packageConnection()
    {
        db::ConnectionParams params;
        params.kind = db::ServerKind::Sqlite;
        params.sqliteFile = packageFile();
        auto c = std::make_unique<db::Connection>(params);
        EXPECT_TRUE(c->open());
        return c;
    }
    // Replaces all rows and numbers them from 1 in the given order, so an empty list leaves an
    // empty table. A failed ASSERT leaves only this function, not the test that called it.
    static void setVersions(db::Connection &c, const std::vector<PackageRow> &rows)
    {
        ASSERT_TRUE(c.execute(QStringLiteral("DELETE FROM XTUpgrade")));
        int id = 0;
        for (const PackageRow &row : rows)
            ASSERT_TRUE(c.execute(QStringLiteral("INSERT INTO XTUpgrade (UpgradeID, CurrVersion, TableSQL, ProceViewSQL) "
                                                 "VALUES (:Id, :CurrVersion, :TableSQL, :ProceViewSQL)"),
                                  {{QStringLiteral("Id"), ++id},
                                   {QStringLiteral("CurrVersion"), row.version},
                                   {QStringLiteral("TableSQL"), row.tableSql},
                                   {QStringLiteral("ProceViewSQL"), row.procedureViewSql}}));
    }
    // The rows of the book get no scripts, since the tests use them only for their versions.
    void setBookVersions(const std::vector<double> &versions)
    {
        std::vector<PackageRow> rows;
        for (double v : versions)
            rows.push_back({v, {}, {}});
        setVersions(book(), rows);
    }
    void setPackage(const std::vector<PackageRow> &rows) { setVersions(*packageConnection(), rows); }

    // Runs with whatever m_messages.answer and m_setup hold at that moment, so tests set those
    // first.
    UpgradeResult upgrade(const QString &userCode = QStringLiteral("system"))
    {
        return frame::UpdateOldAccount(book(), m_server, userCode, m_messages, m_setup);
    }
    // MAX over an empty table is null and reads as 0, which the decision test expects for a book
    // without versions. A failed query gives -1.
    double bookVersion()
    {
        auto v = book().scalar(QStringLiteral("SELECT MAX(CurrVersion) FROM XTUpgrade"));
        EXPECT_TRUE(v) << str(v.error());
        return v ? v->toDouble() : -1;
    }
    // A failed listing counts as no tables, so a false result alone does not prove that the
    // listing worked.
    bool bookHas(const QString &table) { return book().tableNames().valueOr({}).contains(table, Qt::CaseInsensitive); }
    // Ordering by ModuleId picks the same module before and after an upgrade, so the two names can
    // be compared.
    QString firstModuleName()
    {
        return book().scalar(QStringLiteral("SELECT ModuleName FROM XTModule ORDER BY ModuleId LIMIT 1"))->toString();
    }

    QTemporaryDir m_home;
    test::ScratchCatalog m_book{QStringLiteral("upg")};
    const db::Server m_server{test::testServerParams()};
    test::MessageRecorder m_messages;
    // Stays at its defaults here. MajorUpgradeTest fills in the registry, the notices and the
    // creation of the new book.
    frame::UpgradeSetup m_setup;
};

// One row of the decision table. The name becomes part of the test name, so it must be unique and
// made of letters, digits or underscores.
struct DecisionCase {
    const char *name;
    // Both version lists run from old to new, because the test takes the last entry as the newest.
    std::vector<double> book;
    std::vector<double> package;
    const char *userCode;
    MessageAnswer answer;
    UpgradeResult expected;
    QStringList messages;       // beginnings of the texts shown, in order
    // The versions of the package whose tables must exist afterwards. All its other versions must
    // have left no table.
    std::vector<double> scriptsRun;
};

class UpgradeDecisionTest : public AccountUpgradeTest, public ::testing::WithParamInterface<DecisionCase> {};

// With the book at 3.2 and a package of 3.0, 3.2, 3.5 and 3.9, Up350 and Up390 must exist, Up300
// and Up320 must not, and the book must end at 3.9. Any result other than Upgraded must leave
// version and module names as they were.
TEST_P(UpgradeDecisionTest, decidesByTheVersionsTheAnswerAndTheOperator)
{
    const DecisionCase &c = GetParam();
    setBookVersions(c.book);
    std::vector<PackageRow> package;
    for (double v : c.package)
        package.push_back(creatingItsTable(v));
    setPackage(package);
    m_messages.answer = c.answer;
    const QString moduleBefore = firstModuleName();

    EXPECT_EQ(upgrade(QString::fromLatin1(c.userCode)), c.expected);

    const QStringList shown = m_messages.texts();
    ASSERT_EQ(shown.size(), c.messages.size()) << str(shown.join(u'|'));
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(shown.at(i).startsWith(c.messages.at(i))) << str(shown.at(i));
    for (double v : c.package) {
        // Comparing doubles exactly works here because both lists are written with the same
        // literals.
        const bool ran = std::find(c.scriptsRun.begin(), c.scriptsRun.end(), v) != c.scriptsRun.end();
        EXPECT_EQ(bookHas(versionTable(v)), ran) << v;
    }
    if (c.expected == UpgradeResult::Upgraded) {
        EXPECT_NEAR(bookVersion(), c.package.back(), 1e-9) << "the book now has the package's versions";
        EXPECT_TRUE(firstModuleName().startsWith(QStringLiteral("Shipped "))) << "system tables come from the package";
    } else {
        EXPECT_NEAR(bookVersion(), c.book.empty() ? 0.0 : c.book.back(), 1e-9);
        EXPECT_EQ(str(firstModuleName()), str(moduleBefore));
    }
}

const MessageAnswer Yes = MessageAnswer::Yes;

// In twoDecimalsCount 14.1 is newer than 14.01 within the same whole number. In
// newerMajorByTheNewestRow 3.95 alone would be a minor step, but 4.1 is the newest row and
// decides, so not even the script of 3.95 runs. In notTheAdministrator the question comes first
// and the refusal only after the answer Yes.
INSTANTIATE_TEST_SUITE_P(
    Versions, UpgradeDecisionTest,
    ::testing::Values(
        DecisionCase{"sameVersion", {14.01}, {14.01}, "system", Yes, UpgradeResult::Unchanged, {}, {}},
        DecisionCase{"newerMinorRunsEveryNewerVersionInOrder", {3.0, 3.2}, {3.0, 3.2, 3.5, 3.9}, "system", Yes,
                     UpgradeResult::Upgraded, {Question}, {3.5, 3.9}},
        DecisionCase{"twoDecimalsCount", {14.01}, {14.01, 14.1}, "system", Yes, UpgradeResult::Upgraded, {Question}, {14.1}},
        DecisionCase{"newerMajorByTheNewestRow", {3.9}, {3.95, 4.1}, "system", Yes, UpgradeResult::Failed,
                     {Question, Safety}, {}},
        DecisionCase{"olderProgram", {14.5}, {14.01}, "system", Yes, UpgradeResult::Unchanged, {}, {}},
        DecisionCase{"emptyXTUpgradeIsVersionZero", {}, {14.01}, "system", Yes, UpgradeResult::Failed,
                     {Question, Safety}, {}},
        DecisionCase{"declined", {3.2}, {3.5}, "system", MessageAnswer::No, UpgradeResult::Unchanged, {Question}, {}},
        DecisionCase{"notTheAdministrator", {3.2}, {3.5}, "clerk", Yes, UpgradeResult::Unchanged, {Question, NotAdmin}, {}}),
    [](const ::testing::TestParamInfo<DecisionCase> &info) { return std::string(info.param.name); });

// Templates are matched by name without regard to case. The book's "Shared" wins over the
// package's "SHARED", "Mine" stays although the package lacks it, and "New" is added.
TEST_F(AccountUpgradeTest, minorUpgradeKeepsTheBooksOwnPrintTemplates)
{
    setBookVersions({3.2});
    setPackage({creatingItsTable(3.5)});
    const QString insert = QStringLiteral("INSERT INTO XTReport (ReportName, ModuleNo, Report) VALUES (:Name, 'frmGoods', :Report)");
    for (const auto &[name, report] : {std::pair{"Shared", "own"}, std::pair{"Mine", "mine"}})
        ASSERT_TRUE(book().execute(insert, {{QStringLiteral("Name"), QString::fromLatin1(name)},
                                            {QStringLiteral("Report"), QByteArray(report)}}));
    // Reset after the inserts, so that the upgrade does not meet a second open connection to the
    // package file.
    auto package = packageConnection();
    for (const auto &[name, report] : {std::pair{"SHARED", "shipped"}, std::pair{"New", "new"}})
        ASSERT_TRUE(package->execute(insert, {{QStringLiteral("Name"), QString::fromLatin1(name)},
                                              {QStringLiteral("Report"), QByteArray(report)}}));
    package.reset();

    ASSERT_EQ(upgrade(), UpgradeResult::Upgraded) << str(m_messages.lastText());
    auto reports = book().query(
        QStringLiteral("SELECT ReportName, Report FROM XTReport WHERE ModuleNo = 'frmGoods' ORDER BY ReportName"));
    ASSERT_TRUE(reports) << str(reports.error());
    QStringList found;
    for (int i = 0; i < reports->rowCount(); ++i)
        found << reports->value(i, QStringLiteral("ReportName")).toString() + u'='
                     + QString::fromLatin1(reports->value(i, QStringLiteral("Report")).toByteArray());
    // Sorted by name. The spelling "Shared" shows that the book's own row survived, not just its
    // content.
    EXPECT_EQ(found, QStringList({QStringLiteral("Mine=mine"), QStringLiteral("New=new"), QStringLiteral("Shared=own")}));
}

// The second package row, which fails after a good first one. The reason is compared in full, so
// its spelling has to match the program's message letter by letter.
struct FailingScript {
    const char *name;
    PackageRow second;
    const char *reason;
};

class FailingScriptTest : public AccountUpgradeTest, public ::testing::WithParamInterface<FailingScript> {};

TEST_P(FailingScriptTest, rollsTheWholeMinorUpgradeBack)
{
    setBookVersions({3.2});
    setPackage({creatingItsTable(3.5), GetParam().second});
    // Neither the schema nor the package has this caption, so finding it at the end proves that
    // XTModule was not replaced.
    ASSERT_TRUE(book().execute(QStringLiteral("UPDATE XTModule SET ModuleName = 'Own caption'")));

    EXPECT_EQ(upgrade(), UpgradeResult::Failed);

    const QStringList shown = m_messages.texts();
    // The question, the error of the SQL statement and the closing message with the reason, in
    // this order.
    ASSERT_EQ(shown.size(), 3) << str(shown.join(u'|'));
    EXPECT_TRUE(shown.at(1).startsWith(QStringLiteral("The SQL sentence has solecism! Reason: "))) << str(shown.at(1));
    EXPECT_EQ(str(shown.at(2)), str(Failed + QString::fromLatin1(GetParam().reason)));
    EXPECT_FALSE(bookHas(versionTable(3.5))) << "the first version's scripts are rolled back too";
    // Both failing rows create Up390 before they reach the broken statement, so the work of the
    // failing version itself must be undone as well.
    EXPECT_FALSE(bookHas(QStringLiteral("Up390")));
    EXPECT_NEAR(bookVersion(), 3.2, 1e-9);
    EXPECT_EQ(str(firstModuleName()), "Own caption");
}

// The first case breaks in the second batch of the table script. The second has a good table
// script and breaks in the view script, which gives a different reason.
INSTANTIATE_TEST_SUITE_P(
    Scripts, FailingScriptTest,
    ::testing::Values(FailingScript{"tableScript", {3.9, QStringLiteral("CREATE TABLE Up390 (Id INTEGER)\nGO\nCREATE TABL Broken (Id INTEGER)"), {}},
                                    "Upgrading the table has faild!"},
                      FailingScript{"viewScript", {3.9, QStringLiteral("CREATE TABLE Up390 (Id INTEGER)"),
                                                   QStringLiteral("CREATE VIEW V390 AS SELEC Id FROM Up390")},
                                    "Upgrading the view has faild!"}),
    [](const ::testing::TestParamInfo<FailingScript> &info) { return std::string(info.param.name); });

TEST_F(AccountUpgradeTest, theBuiltPackageHoldsTheSystemTablesOfTheTemplate)
{
    db::ConnectionParams params;
    // Reads the package as the build wrote it, not the fixture's copy, and read-only so that the
    // test cannot change it.
    params.sqliteFile = builtProgramFolder() + QStringLiteral("Upgrade.dat");
    params.readOnly = true;
    db::Connection package(params);
    ASSERT_TRUE(package.open());
    const QStringList system = {"JBBill",   "XTFCondition", "XTGroupRight", "XTModule", "XTModuleGroup", "XTReport",
                                "XTSqlData", "XTSqlField",  "XTSysRight",   "XTTables", "XTUpgrade"};
    const QStringList packaged = package.tableNames().valueOr({});
    EXPECT_FALSE(packaged.isEmpty());
    for (const QString &table : packaged)
        EXPECT_TRUE(system.contains(table, Qt::CaseInsensitive)) << str(table);
    EXPECT_TRUE(package.viewNames()->isEmpty());
    // The loop above rejects tables outside the list, this one compares the size of each listed
    // table with a book made from the schema. SetUp adds a row only to JBUser, which is not in the
    // list.
    for (const QString &table : system) {
        const QString count = QStringLiteral("SELECT count(*) FROM %1").arg(table);
        EXPECT_EQ(package.scalar(count)->toInt(), book().scalar(count)->toInt()) << str(table);
    }
}

TEST_F(AccountUpgradeTest, aMissingPackageIsAFailedUpgrade)
{
    ASSERT_TRUE(QFile::remove(packageFile()));
    EXPECT_EQ(upgrade(), UpgradeResult::Failed);
    // One message means that the question was not asked: without a package there is no version to
    // offer.
    ASSERT_EQ(m_messages.messages.size(), 1);
    EXPECT_TRUE(m_messages.lastText().startsWith(Failed)) << str(m_messages.lastText());
}

// The creation window stands in as a function that makes and registers the new book.
class MajorUpgradeTest : public AccountUpgradeTest {
protected:
    // The base must run first, because it makes the book and the package whose versions are
    // replaced here. From 3.9 to 4.1 the whole number rises, so every test of this class takes the
    // path with a new book.
    void SetUp() override
    {
        AccountUpgradeTest::SetUp();
        ASSERT_FALSE(frame::EnsureAccountRegistry(m_registry.connection(), builtProgramFolder() + QStringLiteral("account.tvx")));
        m_setup.registryCatalog = m_registry.name();
        m_setup.notice = [this](const QString &text) { m_notices << text; };
        setBookVersions({3.9});
        setPackage({{4.1, {}, {}}});
    }
    void TearDown() override
    {
        // A successful upgrade leaves the new catalog behind, a failed one has already removed it,
        // hence the check before the drop.
        if (m_server.exists(m_newBook).valueOr(false))
            EXPECT_TRUE(m_server.drop(m_newBook));
        AccountUpgradeTest::TearDown();
    }
    // Registration is tried only when make succeeds. No value stands for a window closed without a
    // book. The function is captured by value because it is called later, during the upgrade.
    void createNewBookWith(std::function<bool()> make)
    {
        m_setup.createNewBook = [this, make]() -> std::optional<frame::NewAccountBook> {
            if (!make() || !frame::RegisterAccountBook(m_registry.connection(), QStringLiteral("After upgrade"), m_newBook, {}))
                return std::nullopt;
            return frame::NewAccountBook{QStringLiteral("After upgrade"), m_newBook};
        };
    }
    int registered()
    {
        return m_registry.connection().scalar(QStringLiteral("SELECT count(*) FROM AccountInfo"))->toInt();
    }

    test::ScratchCatalog m_registry{QStringLiteral("reg")};
    // Only a name at first. The catalog appears when the make function of a test creates it.
    const QString m_newBook = test::uniqueCatalogName(QStringLiteral("newbook"));
    QStringList m_notices;
};

TEST_F(MajorUpgradeTest, copiesTheOldBookIntoTheNewOneAndLeavesTheOldAsItWas)
{
    createNewBookWith([this] {
        return frame::RestoreDatabase(m_server, builtProgramFolder() + QStringLiteral("Data/Tovex.dat"), m_newBook,
                                      frame::RestoreTarget::NewBook)
            .ok();
    });
    EXPECT_EQ(upgrade(), UpgradeResult::Upgraded) << str(m_messages.lastText());
    EXPECT_EQ(m_messages.texts().size(), 2);
    // Notices are compared in order, and the last one is an empty text.
    EXPECT_EQ(m_notices, QStringList({QStringLiteral("Upgrading........."),
                                      QStringLiteral("Import data from old Account-book into new Account-book，it will "
                                                     "take a  few minutes......"),
                                      QString()}));
    auto copy = m_server.connect(m_newBook);
    ASSERT_TRUE(copy) << str(copy.error());
    // SetUp added the clerk only to the old book, so the row can have reached the new one only
    // through the copy.
    EXPECT_EQ(str((*copy)->scalar(QStringLiteral("SELECT UserName FROM JBUser WHERE UserCode = 'clerk'"))->toString()), "Clerk");
    EXPECT_NEAR((*copy)->scalar(QStringLiteral("SELECT MAX(CurrVersion) FROM XTUpgrade"))->toDouble(), 14.05, 1e-9)
        << "the new book keeps its own version";
    EXPECT_NEAR(bookVersion(), 3.9, 1e-9);
    EXPECT_EQ(registered(), 1);
}

// Creation and registration both succeed here and only the copy fails, so the upgrade has to undo
// two finished steps: the catalog and the AccountInfo row.
TEST_F(MajorUpgradeTest, aFailedCopyRemovesTheNewBookAndItsRegistryRow)
{
    // An empty catalog has none of the tables the copy writes.
    createNewBookWith([this] { return m_server.create(m_newBook).ok(); });
    EXPECT_EQ(upgrade(), UpgradeResult::Failed);
    EXPECT_EQ(m_messages.texts().size(), 2) << "the reason is not shown";
    EXPECT_FALSE(*m_server.exists(m_newBook));
    EXPECT_EQ(registered(), 0);
    EXPECT_NEAR(bookVersion(), 3.9, 1e-9);
}

// Nothing was created, so the upgrade ends after the two messages and before the first progress
// notice.
TEST_F(MajorUpgradeTest, closingTheCreationWindowWithoutABookStops)
{
    createNewBookWith([] { return false; });
    EXPECT_EQ(upgrade(), UpgradeResult::Failed);
    EXPECT_EQ(m_messages.texts().size(), 2);
    EXPECT_TRUE(m_notices.isEmpty());
}

} // namespace
