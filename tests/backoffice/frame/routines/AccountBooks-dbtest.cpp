/*
 * Tests the life of an account book against a test server: checking names, choosing a source file,
 * restoring a database from it, registering it, processing a copy, saving options and dropping it.
 * The fixture supplies the registry connection, the server's catalogs and a data folder holding
 * the template. Tests draw database names from newName(), which notes them for removal, and create
 * books through create() or created(). Results are then read back from both sides, the registry
 * rows and the book's own tables.
 */
#include "backoffice/frame/routines/books/AccountBooks.h"

#include "accountdb/Procedures.h"
#include "backoffice/frame/routines/AccountTestServer.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <ostream>

using namespace tvx;

namespace {

// Failure output and comparisons use std::string, which GoogleTest prints as readable text.
std::string str(const QString &s) { return s.toStdString(); }

// A program folder with the template book, the test server with its registry, and the books
// the tests make on it, dropped again at the end.
class AccountBooksTest : public ::testing::Test {
protected:
    // Runs once before the first test of a suite. RefusedNamesTest inherits it, so it runs again
    // for that suite.
    static void SetUpTestSuite() { accountdb::registerProcedures(); }

    void SetUp() override
    {
        // The link resolves to the running test binary, so the template is found beside it
        // whatever the working directory is. QFile::copy does not overwrite, so the target must
        // not exist yet.
        const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        ASSERT_TRUE(QFile::copy(bin + QStringLiteral("/Data/Tovex.dat"), frame::DataFolder() + QStringLiteral("Tovex.dat")));
    }
    void TearDown() override
    {
        // A noted name may never have become a database, or the test may have dropped it already,
        // so existence is asked first. Connections a test holds in local variables are closed by
        // now, because the test body has ended.
        for (const QString &name : m_made)
            if (m_catalogs.exists(name).valueOr(false))
                EXPECT_TRUE(m_catalogs.drop(name)) << str(name);
    }

    db::Connection &registry() { return m_server.registry(); }
    QString newName()
    {
        // The name is noted before anything is created under it, so a creation that fails halfway
        // is still cleaned up.
        m_made << test::uniqueCatalogName(QStringLiteral("nb"));
        return m_made.last();
    }
    int registered()
    {
        // A failed query yields -1, which no expected count can equal.
        return registry().scalar(QStringLiteral("SELECT count(*) FROM AccountInfo")).valueOr(-1).toInt();
    }
    // A book made from a backup as the creation window makes it.
    Result<frame::AccountBook> create(const QString &accountName, const QString &dbName, const QString &file = {})
    {
        const QString source = file.isEmpty() ? frame::DataFolder() + QStringLiteral("Tovex.dat") : file;
        // Skips CheckAccount on purpose of the callers: tests use this to see what creation itself
        // refuses. Progress values are appended to m_progress and pile up over several calls.
        return frame::CreateAccountBook(registry(), m_catalogs, source, false, accountName, dbName,
                                        [this](int percent) { m_progress << percent; });
    }
    frame::AccountBook created(const QString &accountName, const QString &dbName, const QString &file = {})
    {
        const auto book = create(accountName, dbName, file);
        // A function returning a value cannot use ASSERT, so a failure is recorded and the test
        // goes on with a default book.
        EXPECT_TRUE(book) << str(book.error());
        return book.valueOr(frame::AccountBook{});
    }
    std::unique_ptr<db::Connection> open(const QString &dbName)
    {
        // Each call makes a connection of its own, owned by the caller, and gives null on failure.
        // Callers that keep it check the pointer before use.
        auto c = m_catalogs.connect(dbName);
        EXPECT_TRUE(c) << str(c.error());
        return c ? std::move(*c) : nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the recorder exists before the
    // server starts and outlives it.
    test::MessageRecorder m_messages;
    test::AccountTestServer m_server;
    const db::Server m_catalogs{test::testServerParams()};
    QStringList m_made;
    QList<int> m_progress;
};

TEST_F(AccountBooksTest, aBookMadeFromTheTemplateIsRegisteredAndOpens)
{
    const QString first = newName();
    // The result has two layers: the outer one tells whether the check could run, the inner one
    // holds a problem if there is one. Acceptable names therefore give a successful result that is
    // empty inside.
    const auto passed = frame::CheckAccount(registry(), m_catalogs, QStringLiteral("Shop"), first);
    ASSERT_TRUE(passed) << str(passed.error());
    EXPECT_FALSE(*passed);
    const auto source = frame::NewBookSourceFile(frame::NewBookData::Empty, false, frame::RunModeInteractive, first);
    ASSERT_TRUE(source);
    EXPECT_EQ(str(*source), str(frame::DataFolder() + QStringLiteral("Tovex.dat")));

    const frame::AccountBook shop = created(QStringLiteral("Shop"), first, *source);
    // Must be compared before the second book is made, since that creation would append its own
    // values to the list.
    EXPECT_EQ(m_progress, (QList<int>{40, 90}));
    EXPECT_EQ(str(shop.DBName), str(first));
    // The name is passed in upper case, so the row has to be found regardless of case. The outer
    // layer again means the query worked and the inner one that a row was found.
    const auto row = frame::ReadAccountBookOfDatabase(registry(), first.toUpper());
    ASSERT_TRUE(row && *row);
    EXPECT_EQ(str((*row)->AccountName), "Shop");
    EXPECT_EQ((*row)->VersionFlag, frame::ProgramEditionNo);
    EXPECT_TRUE((*row)->BirthAlarm);
    EXPECT_TRUE((*row)->PosFlag) << "the first book is the point-of-sale book";
    auto book = open(first);
    ASSERT_TRUE(book);
    EXPECT_EQ(str(book->scalar(QStringLiteral("SELECT UserCode FROM JBUser WHERE SystemFlag = 1"))->toString()), "system");

    // The point-of-sale flag went to the first book, so a second book must be registered without
    // it.
    const frame::AccountBook outlet = created(QStringLiteral("Outlet"), newName());
    EXPECT_FALSE(outlet.PosFlag);
    EXPECT_TRUE(m_messages.messages.isEmpty()) << str(m_messages.lastText());
}

// One refused pair of names, with the input field the problem must point to and the exact message
// text. The name member becomes part of the test's name.
struct RefusedNames {
    const char *name;
    const char *accountName;
    const char *dbName;  // "@taken" stands for the registered book's database, "@server" for an unregistered one
    frame::NewBookField field;
    const char *text;
};

// GoogleTest uses this operator to print the parameter; without it the struct would appear as raw
// bytes.
std::ostream &operator<<(std::ostream &os, const RefusedNames &c) { return os << c.name; }

class RefusedNamesTest : public AccountBooksTest, public ::testing::WithParamInterface<RefusedNames> {};

TEST_P(RefusedNamesTest, changeNothing)
{
    const RefusedNames c = GetParam();
    // Registers "Shop" first, so that the account name "SHOP" and the database name "@taken" have
    // something to clash with.
    const QString taken = newName();
    created(QStringLiteral("Shop"), taken);
    // This database exists on the server but has no row in the registry. The Marker table lets the
    // test recognise it later and prove that it was not replaced.
    test::ScratchCatalog unregistered(QStringLiteral("loose"));
    ASSERT_TRUE(unregistered.connection().execute(QStringLiteral("CREATE TABLE Marker (Id INTEGER)")));
    QString dbName = QString::fromUtf8(c.dbName);
    // Upper case makes the clash depend on a comparison that ignores case.
    if (dbName == QLatin1String("@taken"))
        dbName = taken.toUpper();
    else if (dbName == QLatin1String("@server"))
        dbName = unregistered.name();

    const auto problem = frame::CheckAccount(registry(), m_catalogs, QString::fromUtf8(c.accountName), dbName);
    ASSERT_TRUE(problem) << str(problem.error());
    ASSERT_TRUE(*problem);
    // The inner value was asserted just before, since reading field or message from an empty one
    // would be invalid.
    EXPECT_EQ((*problem)->field, c.field);
    EXPECT_EQ(str((*problem)->message.text), c.text);
    EXPECT_EQ(registered(), 1);

    // Even without the checks the restore never replaces a catalog that is there.
    if (c.field == frame::NewBookField::DBName && QString::fromUtf8(c.dbName).startsWith(u'@')) {
        const qsizetype shown = m_messages.messages.size();
        // "Other" is a free account name, so the existing database is the one thing standing in
        // the way of this creation.
        const auto made = create(QStringLiteral("Other"), dbName);
        ASSERT_FALSE(made);
        EXPECT_FALSE(made.error().isEmpty());
        EXPECT_EQ(m_messages.messages.size(), shown) << "the window shows the reason";
        EXPECT_EQ(registered(), 1);
        EXPECT_TRUE(unregistered.connection().tableNames()->contains(QStringLiteral("Marker"), Qt::CaseInsensitive));
        EXPECT_EQ(str(open(taken)->scalar(QStringLiteral("SELECT UserCode FROM JBUser"))->toString()), "system");
    }
}

// Texts are compared whole, including double spaces and trailing blanks. The generator at the end
// names each test after its case, so these names must be unique and usable as identifiers. "SHOP"
// is refused against the registered "Shop", which shows that account names clash without regard to
// case.
INSTANTIATE_TEST_SUITE_P(
    , RefusedNamesTest,
    ::testing::Values(
        RefusedNames{"noAccountName", "", "Shop2", frame::NewBookField::AccountName,
                     "The account-book name can not be empty !"},
        RefusedNames{"noDatabaseName", "Shop2", "", frame::NewBookField::DBName, "The database name can not be empty !"},
        RefusedNames{"demo", "Shop2", "DemoShop", frame::NewBookField::DBName,
                     "the name of  database name can not include Demo"},
        RefusedNames{"digitFirst", "Shop2", "2Shop", frame::NewBookField::DBName,
                     "The first letter of the accout name and database name should be letter!  "},
        RefusedNames{"notAName", "Shop2", "a/../b", frame::NewBookField::DBName,
                     "The database name may hold only letters, digits and \"_\", at most 64 characters!"},
        RefusedNames{"accountNameTaken", "SHOP", "Shop2", frame::NewBookField::AccountName,
                     "The same name of account book or database name  exist!"},
        RefusedNames{"databaseNameTaken", "Shop2", "@taken", frame::NewBookField::DBName,
                     "The same name of account book or Database Name Name exist!"},
        RefusedNames{"unregisteredDatabaseOnTheServer", "Shop2", "@server", frame::NewBookField::DBName,
                     "The same name of account book or Database Name Name exist!"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AccountBooksTest, namesThatOnlyLookAlikePass)
{
    // The ban on "Demo" is case-sensitive: "DemoShop" is refused in the table above, while
    // "demoShop" and "DEMO_x" pass. No book is registered here, so "Shop" is free as well.
    for (const char *dbName : {"demoShop", "Shop2", "DEMO_x"}) {
        const auto problem = frame::CheckAccount(registry(), m_catalogs, QStringLiteral("Shop"), QString::fromLatin1(dbName));
        ASSERT_TRUE(problem) << str(problem.error());
        EXPECT_FALSE(*problem) << dbName << ": " << str((*problem)->message.text);
    }
}

TEST_F(AccountBooksTest, aBookThatCannotBeRegisteredIsRemovedAgain)
{
    created(QStringLiteral("Shop"), newName());
    const QString second = newName();
    // "shop" clashes with "Shop", but the database name is new and create() makes no prior check.
    // The creation must fail and leave neither a database nor a second row behind.
    const auto made = create(QStringLiteral("shop"), second);
    ASSERT_FALSE(made);
    // The fallback is true, so a failed lookup counts against the test instead of passing as
    // "gone".
    EXPECT_FALSE(m_catalogs.exists(second).valueOr(true));
    EXPECT_EQ(registered(), 1);
}

TEST_F(AccountBooksTest, missingSourceFilesAreRefused)
{
    // Folds both outcomes into one string, so an unexpected success shows up as "accepted" in the
    // comparison.
    const auto refusal = [](frame::NewBookData data, bool attach, int runMode, const QString &dbName) {
        const Result<QString> source = frame::NewBookSourceFile(data, attach, runMode, dbName);
        return source ? std::string("accepted") : str(source.error());
    };
    // The data folder holds just the template at this point, so the demo book, the backup for the
    // copy mode and a data file to attach are each reported as absent.
    EXPECT_EQ(refusal(frame::NewBookData::Demo, false, frame::RunModeInteractive, QStringLiteral("x")),
              "TOVEX.dat file not Exist");
    EXPECT_EQ(refusal(frame::NewBookData::Empty, false, frame::RunModeNewBookParameters, QStringLiteral("x")),
              "TOVEX.dat file not Exist");
    EXPECT_EQ(refusal(frame::NewBookData::Empty, true, frame::RunModeInteractive, QStringLiteral("x")),
              "数据库MDF或LDF文件不存在");

    const QString shipped = frame::DataFolder() + QStringLiteral("Shipped.MDF");
    // A copy of the template serves as the data file. The database may not bear the file's base
    // name, case ignored: "shipped" is refused against Shipped.MDF, whereas "Vista" is accepted
    // with the same file.
    ASSERT_TRUE(QFile::copy(frame::DataFolder() + QStringLiteral("Tovex.dat"), shipped));
    EXPECT_EQ(refusal(frame::NewBookData::Empty, true, frame::RunModeInteractive, QStringLiteral("shipped")),
              str(QStringLiteral("数据库名不能为") + shipped));
    EXPECT_TRUE(m_messages.messages.isEmpty());
    const auto attached = frame::NewBookSourceFile(frame::NewBookData::Empty, true, frame::RunModeInteractive,
                                                   QStringLiteral("Vista"));
    ASSERT_TRUE(attached);
    const QString name = newName();
    // The fourth argument matches the attach choice made when the source was picked. No progress
    // callback is passed, so creation has to work without one.
    const auto book = frame::CreateAccountBook(registry(), m_catalogs, *attached, true, QStringLiteral("Vista"), name);
    ASSERT_TRUE(book) << str(book.error());
    EXPECT_TRUE(open(name));
}

// The demo book and the data file of the "Vista OS" way ship beside the program, made by the
// build; each makes a book that opens with its rows.
TEST_F(AccountBooksTest, shippedDemoBookAndDataFileMakeBooks)
{
    // SetUp copies only the template, so these two files must be placed in the data folder before
    // a source is requested.
    const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    for (const char *file : {"yszt.dat", "Tovex1.mdf"})
        ASSERT_TRUE(QFile::copy(bin + QStringLiteral("/Data/") + QLatin1String(file), frame::DataFolder() + QLatin1String(file)))
            << file;

    const auto demo = frame::NewBookSourceFile(frame::NewBookData::Demo, false, frame::RunModeInteractive, QStringLiteral("x"));
    ASSERT_TRUE(demo);
    const QString demoName = newName();
    created(QStringLiteral("Demo shop"), demoName, *demo);
    auto demoBook = open(demoName);
    ASSERT_TRUE(demoBook);
    // Asking for at least one row per table proves the demo data came along, without tying the
    // test to exact amounts.
    for (const char *table : {"JBSupplier", "JBClient", "JBStore", "JBGoods", "JBClothBarcode"})
        EXPECT_GT(demoBook->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)))->toInt(), 0) << table;
    EXPECT_EQ(demoBook->scalar(QStringLiteral("SELECT GoodsNo FROM JBClothBarcode WHERE BarCode = '690100102M'"))->toString(),
              QStringLiteral("1000001"));

    // Tovex1.mdf is now in the data folder, so the request that needs a data file succeeds, and
    // "x" does not collide with its base name.
    const auto shipped = frame::NewBookSourceFile(frame::NewBookData::Empty, true, frame::RunModeInteractive, QStringLiteral("x"));
    ASSERT_TRUE(shipped) << str(m_messages.lastText());
    const QString attachedName = newName();
    const auto attached = frame::CreateAccountBook(registry(), m_catalogs, *shipped, true, QStringLiteral("Attached"), attachedName);
    ASSERT_TRUE(attached) << str(attached.error());
    auto attachedBook = open(attachedName);
    ASSERT_TRUE(attachedBook);
    EXPECT_EQ(str(attachedBook->scalar(QStringLiteral("SELECT UserCode FROM JBUser WHERE SystemFlag = 1"))->toString()), "system");
}

TEST_F(AccountBooksTest, aCopyIsRestoredFromTheBackupOfTheBook)
{
    const frame::AccountBook shop = created(QStringLiteral("Shop"), newName());
    // The added client marks this book's data, so the copy can be told from a fresh template book.
    // The connection is a temporary that closes with the statement, before the backup starts.
    ASSERT_TRUE(open(shop.DBName)->execute(
        QStringLiteral("INSERT INTO JBClient (ClientNo, ClientCode, ClientName) VALUES ('0001', 'C1', 'Client')")));
    // The backup has to be written first: in the new-book-parameters mode the source is New.dat in
    // the program folder, and the request is refused while that file is absent.
    ASSERT_TRUE(frame::BackupDatabase(m_catalogs, shop.DBName, frame::DataProcessingBackupFile()));
    const QString name = newName();
    const auto source = frame::NewBookSourceFile(frame::NewBookData::Empty, false, frame::RunModeNewBookParameters, name);
    ASSERT_TRUE(source);
    EXPECT_EQ(str(*source), str(frame::ProgramFolder() + QStringLiteral("New.dat")));
    const frame::AccountBook copy = created(QStringLiteral("Shop copy"), name, *source);
    EXPECT_EQ(str(open(copy.DBName)->scalar(QStringLiteral("SELECT ClientName FROM JBClient"))->toString()), "Client");
    EXPECT_EQ(registered(), 2);
}

TEST_F(AccountBooksTest, theCopyKeepsItsPeriodAndSellsAtTheDiscountWhileOtherBooksStay)
{
    const frame::AccountBook shop = created(QStringLiteral("Shop"), newName());
    const frame::AccountBook copy = created(QStringLiteral("Copy"), newName());
    auto book = open(copy.DBName);
    ASSERT_TRUE(book);
    // The sales sit around the edges of February 2026: XS1 one minute before it, XS2 inside, XS3
    // at midnight on 1 March, and XS4 without a date. Detail rows exist for the first three, so
    // their removal can be checked too.
    for (const char *sql :
         {"INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, SRefPrice, MemberPrice, BRefPrice, CostPrice) "
          "VALUES ('0001', 'G1', 'Goods', 12.5, 10, 6, 5)",
          "INSERT INTO CKXSCheck (OrderNo, OrderDate) VALUES ('XS1', '2026-01-31 23:59:00'), "
          "('XS2', '2026-02-01 09:00:00'), ('XS3', '2026-03-01 00:00:00'), ('XS4', NULL)",
          "INSERT INTO CKXSCheckDetail (OrderNo, SerialNo, GoodsNo, Price) VALUES ('XS1', 1, '0001', 12.5), "
          "('XS2', 1, '0001', 12.5), ('XS3', 1, '0001', 12.5)"})
        ASSERT_TRUE(book->execute(QString::fromLatin1(sql)));

    // A factor of 1.5 is refused, and the refusal must come before any deletion, so all four sales
    // are still there.
    frame::DataProcessing wrong{QDate(2026, 2, 1), QDate(2026, 2, 28), 1.5};
    EXPECT_FALSE(frame::ProcessCopiedBook(*book, registry(), copy.DBName, wrong));
    EXPECT_EQ(book->scalar(QStringLiteral("SELECT count(*) FROM CKXSCheck"))->toInt(), 4);

    // Only XS2 falls between the two days; the undated XS4 goes as well. The upper-case name must
    // still lead to the copy's registry row.
    const frame::DataProcessing february{QDate(2026, 2, 1), QDate(2026, 2, 28), 0.8};
    const auto st = frame::ProcessCopiedBook(*book, registry(), copy.DBName.toUpper(), february);
    ASSERT_TRUE(st) << str(st.error());
    EXPECT_EQ(book->queryTexts(QStringLiteral("SELECT OrderNo FROM CKXSCheck"))->join(u','), QStringLiteral("XS2"));
    EXPECT_EQ(book->queryTexts(QStringLiteral("SELECT OrderNo FROM CKXSCheckDetail"))->join(u','), QStringLiteral("XS2"));
    // With factor 0.8 the sale price goes from 12.5 to 10 and the member price from 10 to 8, while
    // the purchase price 6 and cost price 5 are untouched.
    const auto prices = book->query(QStringLiteral("SELECT SRefPrice, MemberPrice, BRefPrice, CostPrice FROM JBGoods"));
    ASSERT_TRUE(prices);
    EXPECT_DOUBLE_EQ(prices->value(QStringLiteral("SRefPrice")).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(prices->value(QStringLiteral("MemberPrice")).toDouble(), 8.0);
    EXPECT_DOUBLE_EQ(prices->value(QStringLiteral("BRefPrice")).toDouble(), 6.0) << "purchase prices stay";
    EXPECT_DOUBLE_EQ(prices->value(QStringLiteral("CostPrice")).toDouble(), 5.0);

    const auto copyRow = frame::ReadAccountBook(registry(), copy.AccountNo);
    const auto shopRow = frame::ReadAccountBook(registry(), shop.AccountNo);
    ASSERT_TRUE(copyRow && *copyRow && shopRow && *shopRow);
    // Processing marks the copy's own row with status 1; the row of the other book keeps 0.
    EXPECT_EQ((*copyRow)->Statues, 1);
    EXPECT_EQ((*shopRow)->Statues, 0);
    EXPECT_FALSE((*shopRow)->HideFlag) << "no other book is hidden";
}

TEST_F(AccountBooksTest, optionsGoToTheRegistryAndOnlyTheOpenBookIntoTheContext)
{
    const frame::AccountBook shop = created(QStringLiteral("Shop"), newName());
    const frame::AccountBook outlet = created(QStringLiteral("Outlet"), newName());
    frame::LoginContext login;
    // This number decides whose options reach the context: saving the shop updates it, saving the
    // outlet goes to the registry alone.
    login.CurrentAccountNo = shop.AccountNo;

    // Starts from the registered row, so the account number and the options not under test keep
    // their values.
    frame::AccountBook options = outlet;
    options.MinusStorage = true;
    options.GetBillType = 1;
    options.OrderNoLength = 6;
    options.SGetPriceType = 3;
    options.CPriceY = 1.25;
    ASSERT_TRUE(frame::SaveAccountOptions(registry(), options, login));
    const auto saved = frame::ReadAccountBook(registry(), outlet.AccountNo);
    ASSERT_TRUE(saved && *saved);
    EXPECT_TRUE((*saved)->MinusStorage);
    EXPECT_EQ((*saved)->OrderNoLength, 6);
    EXPECT_DOUBLE_EQ((*saved)->CPriceY, 1.25);
    EXPECT_FALSE(login.MinusStorage) << "another book's options leave the open book's alone";

    // One point-of-sale book: the outlet may not take the flag while the shop holds it.
    EXPECT_TRUE(frame::OtherPosBookExists(registry(), outlet.AccountNo).valueOr(false));
    // The question excludes the book asked about. The shop itself holds the flag and the outlet
    // does not, so there is no other holder; each fallback is the opposite of the expected answer,
    // so a failed query is noticed.
    EXPECT_FALSE(frame::OtherPosBookExists(registry(), shop.AccountNo).valueOr(true));
    options.PosFlag = true;
    EXPECT_FALSE(frame::SaveAccountOptions(registry(), options, login));

    // Saving the current book changes both the registry and the context. PosFlag arrives there
    // too, because the shop was the first book and already carried it.
    frame::AccountBook shopOptions = shop;
    shopOptions.MinusStorage = true;
    shopOptions.StorageCountType = 2;
    ASSERT_TRUE(frame::SaveAccountOptions(registry(), shopOptions, login));
    EXPECT_TRUE(login.MinusStorage);
    EXPECT_EQ(login.StorageCountType, 2);
    EXPECT_TRUE(login.PosFlag);
}

TEST_F(AccountBooksTest, deletingDropsTheBookAndThenItsRow)
{
    const frame::AccountBook shop = created(QStringLiteral("Shop"), newName());
    const frame::AccountBook outlet = created(QStringLiteral("Outlet"), newName());
    // Runs on PostgreSQL only, where an open session blocks the drop. The connection lives in this
    // block alone, so it is closed before the real deletion below.
    if (test::usePostgres()) {
        // A session on the book keeps it, and its row with it.
        auto user = open(shop.DBName);
        ASSERT_TRUE(user);
        EXPECT_FALSE(frame::DropAccountBook(m_catalogs, registry(), shop));
        EXPECT_EQ(registered(), 2);
    }
    ASSERT_TRUE(frame::DropAccountBook(m_catalogs, registry(), shop));
    EXPECT_FALSE(m_catalogs.exists(shop.DBName).valueOr(true));
    // The lookup itself must succeed and come back empty, which is different from a query that
    // fails.
    EXPECT_FALSE(frame::ReadAccountBook(registry(), shop.AccountNo).value());
    EXPECT_TRUE(m_catalogs.exists(outlet.DBName).valueOr(false));
    EXPECT_EQ(registered(), 1);
}

} // namespace
