/*
 * Checks on a live server what a new book and the account registry must provide: tables and
 * columns, dictionary texts that run, unique codes, the first operator, the user log procedure and
 * the right index for barcodes. BookSchemaTest builds a book for each test and is the base of the
 * parameterised fixtures for unique codes and query plans; RegistryScriptTest instead runs the
 * script file beside the program into a catalog of its own. The rules are tried with real
 * statements, and a refused insert or the text of a plan is the evidence. The log tests register
 * the procedures before they call one.
 */
#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <ostream>

using namespace tvx;

namespace {

// /proc/self/exe is the Linux link to the running program. Its canonical path is the folder of the
// real file, so files beside the program are found whatever the current directory is.
QString programFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// gtest makes a new fixture object for each test, so every test has its own catalog object and its
// own run of createBookSchema, and may insert rows without clearing up.
class BookSchemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Status st = accountdb::createBookSchema(db());
        ASSERT_TRUE(st) << st.error().toStdString();
    }
    db::Connection &db() { return m_catalog.connection(); }
    test::ScratchCatalog m_catalog{QStringLiteral("book")};
};

TEST_F(BookSchemaTest, createsEveryTableOfTheSchema)
{
    const auto tables = db().tableNames();
    ASSERT_TRUE(tables) << tables.error().toStdString();
    const QStringList expected = accountdb::bookTables();
    // A lower bound on the list itself: if bookTables came back empty or cut short, the loop below
    // would pass with little or nothing checked.
    ASSERT_GE(expected.size(), 20);
    for (const QString &table : expected)
        EXPECT_TRUE(tables->contains(table, Qt::CaseInsensitive)) << table.toStdString();
}

TEST_F(BookSchemaTest, everyDictionarySqlOpensWithTheFalseCondition)
{
    // Entries of type '0' are left out, and so are those with a null type, because a comparison
    // with NULL is not true in SQL.
    auto entries = db().query(QStringLiteral("SELECT DataNo, DataSql FROM XTSqlData WHERE DataType <> '0'"));
    ASSERT_TRUE(entries) << entries.error().toStdString();
    for (int row = 0; row < entries->rowCount(); ++row) {
        const QString key = entries->value(row, QStringLiteral("DataNo")).toString();
        QString sql = entries->value(row, QStringLiteral("DataSql")).toString();
        // A query searched by named parameters runs as stored; every other one takes its
        // condition in exactly one %s.
        const QStringList parameters = db::toPositional(sql).names;
        // A text with named parameters and no %s skips the check. A text with neither fails with a
        // count of 0, and one with both still needs exactly one %s.
        if (parameters.isEmpty() || sql.contains(QStringLiteral("%s")))
            ASSERT_EQ(sql.count(QStringLiteral("%s")), 1) << key.toStdString() << " needs exactly one %s";
        // Changes nothing in a text without %s, which then runs as stored with its parameters
        // null.
        sql.replace(QStringLiteral("%s"), QStringLiteral("1=2"));
        // A stored query with named parameters opens with each of them null.
        db::Params nulls;
        for (const QString &name : db::toPositional(sql).names)
            nulls.set(name, QVariant());
        auto opened = db().query(sql, nulls);
        EXPECT_TRUE(opened) << key.toStdString() << ": " << opened.error().toStdString();
    }
}

TEST_F(BookSchemaTest, shipsOneAdministratorWithoutPassword)
{
    // No WHERE, so that a second operator in a new book fails the row count below.
    auto admin = db().query(QStringLiteral("SELECT UserNo, UserName, Password, SystemFlag FROM JBUser"));
    ASSERT_TRUE(admin) << admin.error().toStdString();
    // Has to hold before the reads below, which name a field but no row.
    ASSERT_EQ(admin->rowCount(), 1);
    EXPECT_EQ(admin->text(QStringLiteral("UserNo")), QStringLiteral("001"));
    EXPECT_EQ(admin->text(QStringLiteral("UserName")), QStringLiteral("Administrator"));
    EXPECT_EQ(admin->value(QStringLiteral("SystemFlag")).toInt(), 1);
    // Two checks, because an empty text and a null are different values in the column and the text
    // alone may not tell them apart.
    EXPECT_FALSE(admin->isNull(QStringLiteral("Password")));
    EXPECT_TRUE(admin->text(QStringLiteral("Password")).isEmpty());
}

// Each statement is run twice with the same :k pair of distinct keys and two spellings of
// one code; the second must be refused.
struct UniqueCase {
    // The message shown when the second insert is let through, and the name of the case in gtest's
    // output.
    const char *what;
    // :k fills the columns that must differ between the two rows and may occur several times; :c
    // stands only in the column whose uniqueness is tested.
    const char *insert;
};

void PrintTo(const UniqueCase &c, std::ostream *out)
{
    *out << c.what;
}

// The Test base comes through BookSchemaTest, so only the parameter interface is added here.
class UniqueCodeTest : public BookSchemaTest, public ::testing::WithParamInterface<UniqueCase> {};

TEST_P(UniqueCodeTest, codeDifferingOnlyInLetterCaseIsRefused)
{
    const QString insert = QString::fromLatin1(GetParam().insert);
    auto first = db().execute(insert, {{"k", "9001"}, {"c", "Qz9"}});
    // The first row must go in. Otherwise a mistake in the statement itself, such as a misnamed
    // column, would also refuse the second one and look like a working unique index.
    ASSERT_TRUE(first) << first.error().toStdString();
    // The keys 9001 and 9002 differ, so they cannot cause the refusal. Qz9 and qZ9 are equal only
    // when letter case is ignored; an index that respects case would accept both rows.
    auto second = db().execute(insert, {{"k", "9002"}, {"c", "qZ9"}});
    EXPECT_FALSE(second) << GetParam().what;
}

// Where a name is tested instead of a code, the parameters change places. For "operator name"
// UserCode gets 9001 and then 9002, while UserName gets Qz9 and then qZ9.
INSTANTIATE_TEST_SUITE_P(
    Tables, UniqueCodeTest,
    ::testing::Values(
        UniqueCase{"operator code", "INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES (:k, :c, :k)"},
        UniqueCase{"operator name", "INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES (:k, :k, :c)"},
        UniqueCase{"goods code", "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES (:k, :c, :k)"},
        UniqueCase{"goods barcode", "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, BarCode) VALUES (:k, :k, :k, :c)"},
        UniqueCase{"colour code", "INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES (:k, :c, :k)"},
        UniqueCase{"size code", "INSERT INTO JBSize (SizeNo, SizeCode, SizeName) VALUES (:k, :c, :k)"},
        UniqueCase{"colour group name", "INSERT INTO JBCGroup (CGroupNo, CGroupName) VALUES (:k, :c)"},
        UniqueCase{"size group name", "INSERT INTO JBSGroup (SGroupNo, SGroupName) VALUES (:k, :c)"},
        UniqueCase{"client code", "INSERT INTO JBClient (ClientNo, ClientCode, ClientName) VALUES (:k, :c, :k)"},
        UniqueCase{"supplier code", "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES (:k, :c, :k)"},
        UniqueCase{"employee code", "INSERT INTO JBEmployee (EmployeeNo, EmployeeCode, EmployeeName) VALUES (:k, :c, :k)"},
        UniqueCase{"warehouse code", "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES (:k, :c, :k)"},
        UniqueCase{"brand code", "INSERT INTO JBBrand (BrandNo, BrandCode, BrandName) VALUES (:k, :c, :k)"},
        UniqueCase{"department code",
                   "INSERT INTO JBDepartMent (DepartmentNo, DepartmentCode, DepartmentName, AutoCode) VALUES (:k, :c, :k, :k)"},
        UniqueCase{"client level code", "INSERT INTO JBClientLevel (ClientLevelNo, LevelCode, LevelName) VALUES (:k, :c, :k)"},
        UniqueCase{"settlement account code",
                   "INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName) VALUES (:k, :c, :k)"},
        UniqueCase{"expense code",
                   "INSERT INTO JBExpense (ExpenseNo, ExpenseCode, ExpenseName, TypeNo) VALUES (:k, :c, :k, '10001')"},
        UniqueCase{"bill series", "INSERT INTO JBBill (BillName, PreNo) VALUES (:c, :k)"},
        UniqueCase{"bill prefix", "INSERT INTO JBBill (BillName, PreNo) VALUES (:k, :c)"}));

// Takes a time either as a real date-time value or as text. Text must have exactly the form
// yyyy-MM-dd HH:mm:ss; anything else, such as fractions of a second, gives an invalid QDateTime,
// not an approximate one.
QDateTime asDateTime(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

TEST_F(BookSchemaTest, insertUserLogWritesAnEntryStampedByTheDatabaseClock)
{
    accountdb::registerProcedures();
    auto call = db().callProcedure(QStringLiteral("P_InsertUserLog"),
                                   {{"@Caption", "Goods"}, {"@ModuleNo", "frmGoodsInfo"},
                                    {"@UserNo", "Administrator"}, {"@Computer", "till-1"}});
    ASSERT_TRUE(call) << call.error().toStdString();
    // The server's present time is read in the same statement as the stamp, so the two can be
    // compared without the clock or time zone of the test machine.
    auto rows = db().query(QStringLiteral("SELECT UserNo, Computer, ActionContent, ActionDate, %1 AS DbNow FROM XTUserLog")
                               .arg(db().dialect().now()));
    ASSERT_TRUE(rows) << rows.error().toStdString();
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->text(QStringLiteral("UserNo")), QStringLiteral("Administrator"));
    EXPECT_EQ(rows->text(QStringLiteral("Computer")), QStringLiteral("till-1"));
    EXPECT_EQ(rows->text(QStringLiteral("ActionContent")), QStringLiteral("Enter Goods Module"));
    const QDateTime stamped = asDateTime(rows->value(QStringLiteral("ActionDate")));
    const QDateTime now = asDateTime(rows->value(QStringLiteral("DbNow")));
    // Needed before the comparison: secsTo returns 0 when a date is invalid, so an unreadable
    // stamp would pass as a perfect match.
    ASSERT_TRUE(stamped.isValid());
    // Allows a minute in either direction, as secsTo is negative when the second time is the
    // earlier one.
    EXPECT_LE(qAbs(stamped.secsTo(now)), 60);
}

TEST_F(BookSchemaTest, insertUserLogCutsInputsToTheirDeclaredSizes)
{
    accountdb::registerProcedures();
    const QString caption(250, QLatin1Char('c'));
    // The names come here without the leading @ that the previous test uses; the procedure has to
    // find its inputs in both spellings.
    auto call = db().callProcedure(QStringLiteral("P_InsertUserLog"),
                                   {{"Caption", caption}, {"ModuleNo", "frmX"},
                                    {"UserNo", QString(80, QLatin1Char('u'))}, {"Computer", QString(120, QLatin1Char('p'))}});
    ASSERT_TRUE(call) << call.error().toStdString();
    auto rows = db().query(QStringLiteral("SELECT UserNo, Computer, ActionContent FROM XTUserLog"));
    ASSERT_TRUE(rows) << rows.error().toStdString();
    ASSERT_EQ(rows->rowCount(), 1);
    // The caption is cut before it is set into the sentence: 250 characters become 200, and the
    // whole entry is 6 + 200 + 7 = 213 long. The user shrinks from 80 to 50 and the computer from
    // 120 to 100.
    EXPECT_EQ(rows->text(QStringLiteral("ActionContent")), QStringLiteral("Enter %1 Module").arg(caption.left(200)));
    EXPECT_EQ(rows->text(QStringLiteral("UserNo")).size(), 50);
    EXPECT_EQ(rows->text(QStringLiteral("Computer")).size(), 100);
}

// The registry script beside the program runs unchanged on either server.
class RegistryScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script must lie beside the test program; if it is missing, SetUp fails and no
        // registry test body runs.
        QFile script(programFolder() + QStringLiteral("/account.tvx"));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly)) << script.fileName().toStdString();
        // GO is a batch separator for client tools and not SQL, so it must not reach the server.
        // With the multiline option ^ and $ match at each line, so only a GO alone on its line
        // splits the script; \s* also takes up a carriage return before the line end.
        static const QRegularExpression go(QStringLiteral("^\\s*GO\\s*$"),
                                           QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
        for (const QString &batch : QString::fromUtf8(script.readAll()).split(go)) {
            // A GO at the very end or two in a row leave a blank batch, which holds nothing to
            // run.
            if (batch.trimmed().isEmpty())
                continue;
            const Status st = db().executeScript(batch);
            ASSERT_TRUE(st) << st.error().toStdString();
        }
    }
    // Hands the result back instead of asserting, because the tests also expect refusals. Columns
    // not named here take their defaults, on which the HideFlag check below relies.
    Result<int> addBook(int no, const QString &name, const QString &dbName, int posFlag)
    {
        return db().execute(QStringLiteral("INSERT INTO AccountInfo (AccountNo, AccountName, DBName, VersionFlag, PosFlag) "
                                           "VALUES (:no, :name, :db, 14, :pos)"),
                            {{"no", no}, {"name", name}, {"db", dbName}, {"pos", posFlag}});
    }
    db::Connection &db() { return m_catalog.connection(); }
    test::ScratchCatalog m_catalog{QStringLiteral("registry")};
};

TEST_F(RegistryScriptTest, createsTheRegistryWithEveryColumnInOrder)
{
    const QStringList expected{
        "AccountNo", "AccountName", "DBName", "SqlPath", "VersionFlag", "StorageCountType", "GetBillType",
        "OrderNoLength", "MinusStorage", "UnderCostSale", "PrintPrivew", "USeOA", "DayAlarm", "BirthAlarm",
        "AlarmBeforeDay", "SGetPriceType", "BuyPriceType", "CPriceX", "CPriceY", "OrgDptNo", "PosFlag",
        "HideFlag", "Statues"};
    const auto columns = db().columnNames(QStringLiteral("AccountInfo"));
    ASSERT_TRUE(columns) << columns.error().toStdString();
    // ASSERT, since the loop indexes both lists by position and would run past the end of a
    // shorter one. It also catches an extra column.
    ASSERT_EQ(columns->size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(columns->at(i).compare(expected.at(i), Qt::CaseInsensitive), 0) << expected.at(i).toStdString();
}

TEST_F(RegistryScriptTest, namesAreUniqueWithoutRegardToCaseAndOneBookIsThePosBook)
{
    // Book 1 is the one the next three clash with, each in a single point: 2 repeats the account
    // name, 3 the database name, 4 the POS flag. Book 5 then takes the names of 4 with the flag 0
    // and is accepted, which shows that the flag alone was the ground for refusing 4.
    ASSERT_TRUE(addBook(1, QStringLiteral("Clothes(Default)"), QStringLiteral("TovexDe14"), 1));
    EXPECT_FALSE(addBook(2, QStringLiteral("CLOTHES(default)"), QStringLiteral("Other"), 0)) << "account name";
    EXPECT_FALSE(addBook(3, QStringLiteral("Other"), QStringLiteral("tovexde14"), 0)) << "database name";
    EXPECT_FALSE(addBook(4, QStringLiteral("Second"), QStringLiteral("Second"), 1)) << "second POS book";
    EXPECT_TRUE(addBook(5, QStringLiteral("Second"), QStringLiteral("Second"), 0));
    auto flags = db().query(QStringLiteral("SELECT HideFlag FROM AccountInfo WHERE AccountNo = 5"));
    ASSERT_TRUE(flags) << flags.error().toStdString();
    EXPECT_EQ(flags->value(QStringLiteral("HideFlag")).toInt(), 0);
}


// The rebuild of a goods' generated barcodes deletes "GoodsNo = ... AND BarNo IS NULL"; the
// index of operator numbers must not serve that NULL test, or every goods reads all generated
// rows of the book. A first-edition book gets the index through its version scripts.
class BarcodeIndexTest : public BookSchemaTest, public ::testing::WithParamInterface<bool> {
protected:
    // Returns the server's plan for a statement as one lower-case text, so callers search for
    // index names in lower case. Explaining only plans a statement: the DELETEs passed in remove
    // nothing.
    QString planOf(const QString &sql)
    {
        const bool sqlite = db().kind() == db::ServerKind::Sqlite;
        auto rows = db().query((sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql);
        EXPECT_TRUE(rows) << rows.error().toStdString();
        QStringList lines;
        // A function that returns a value cannot use ASSERT, so the loop tests rows itself. After
        // a failed query the plan is empty, and the caller's search for the expected index fails
        // too. The last column is read because SQLite puts the description of each step there.
        for (int row = 0; rows && row < rows->rowCount(); ++row)
            lines << rows->valueAt(row, rows->fieldCount() - 1).toString();
        return lines.join(QLatin1Char('\n')).toLower();
    }
};

TEST_P(BarcodeIndexTest, theGeneratedRowsOfAGoodsAreFoundByItsNumber)
{
    // For an upgraded book the index is first replaced by a plain one over all of BarNo, null rows
    // included. The stored scripts above version 14.01 then run in ascending order and have to
    // bring the plan to that of a new book.
    if (GetParam()) {
        ASSERT_TRUE(db().executeScript(QStringLiteral("DROP INDEX IX_JBClothBarcode_BarNo;"
                                                      "CREATE INDEX IX_JBClothBarcode_BarNo ON JBClothBarcode (BarNo)")));
        auto scripts = db().queryTexts(QStringLiteral("SELECT TableSQL FROM XTUpgrade WHERE CurrVersion > 14.01 ORDER BY CurrVersion"));
        ASSERT_TRUE(scripts) << scripts.error().toStdString();
        for (const QString &script : *scripts)
            ASSERT_TRUE(db().executeScript(script)) << script.toStdString();
    }
    const QString plan = planOf(QStringLiteral("DELETE FROM JBClothBarcode WHERE GoodsNo = 'G1' AND BarNo IS NULL"));
    EXPECT_FALSE(plan.contains(QLatin1String("ix_jbclothbarcode_barno"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QLatin1String("ix_jbclothbarcode_goodsno"))) << plan.toStdString();
    // The counterpart: with a number given, the index on BarNo must serve. Without this check,
    // dropping that index altogether would pass the test above.
    const QString byNumber = planOf(QStringLiteral("DELETE FROM JBClothBarcode WHERE BarNo = 5"));
    EXPECT_TRUE(byNumber.contains(QLatin1String("ix_jbclothbarcode_barno"))) << byNumber.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Books, BarcodeIndexTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // and they must differ from each other.
                             return info.param ? std::string("firstEditionBookUpgraded") : std::string("newBook");
                         });

} // namespace
