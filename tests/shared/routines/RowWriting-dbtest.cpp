/*
 * Runs the row-writing routines against real databases: building an INSERT from the columns that a
 * table and a data set share, running it for the rows, filling parameters, looking up, deleting,
 * and copying a table between connections. RowWritingTest makes its table anew in a scratch
 * catalog for each test, and its tests hand the statement from BuildInsertSQL on to
 * ExecInsertRows. CopyTableRowsTest runs each test twice, reading from an SQLite file or from a
 * second scratch catalog.
 */
#include "shared/routines/RowWriting.h"

#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Quantity is a column that billLines() does not have, and the key over BillNo and Serial is what
// the failing insert below runs into.
const QString LinesTable = QStringLiteral(
    "CREATE TABLE Lines (BillNo VARCHAR(20) NOT NULL, Serial INTEGER NOT NULL, GoodsNo VARCHAR(20), "
    "Memo VARCHAR(100), Price DECIMAL(18,4), Quantity FLOAT, Made DATETIME, PRIMARY KEY (BillNo, Serial))");

db::FieldInfo field(const char *name, QMetaType::Type type = QMetaType::QString)
{
    db::FieldInfo f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    return f;
}

// Bill lines as a bill window holds them: a looked-up name the table does not have, and
// the fields in another order than the table's columns.
db::DataSet billLines()
{
    return db::DataSet({field("GoodsName"), field("Serial", QMetaType::Int), field("Memo"), field("BillNo"),
                        field("Price", QMetaType::Double), field("Made", QMetaType::QDateTime), field("GoodsNo")});
}

// The values stand in the field order of billLines(), so the two must change together. BillNo is
// fixed at B1, which leaves `serial` alone to make a row's key unique.
void addLine(db::DataSet &rows, int serial, const QVariant &goodsNo, const QVariant &memo, const QVariant &price,
             const QVariant &made = {})
{
    rows.appendLoadedRow({QStringLiteral("name"), serial, memo, QStringLiteral("B1"), price, made, goodsNo});
}

// Gives "2024-01-02 03:04:05" whether the database hands back a date or a text: the ISO "T"
// becomes a space, and the cut at 19 characters drops fractions of a second.
QString dayAndTime(const QVariant &v)
{
    return v.toString().replace(QLatin1Char('T'), QLatin1Char(' ')).left(19);
}

class RowWritingTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works without its
    // table.
    void SetUp() override { ASSERT_TRUE(db().executeScript(db().dialect().translateDdl(LinesTable))); }
    db::Connection &db() { return m_catalog.connection(); }
    int count(const QString &table = QStringLiteral("Lines"))
    {
        return db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table))->toInt();
    }
    QString insertSql()
    {
        // ASSERT_TRUE needs a function returning void, so a failed build is only recorded here and
        // the caller gets an empty statement.
        auto sql = frame::BuildInsertSQL(db(), QStringLiteral("Lines"), billLines());
        EXPECT_TRUE(sql) << str(sql.error());
        return sql.valueOr(QString());
    }
    test::ScratchCatalog m_catalog;
};

TEST_F(RowWritingTest, insertStatementTakesTheSharedColumnsInTableOrder)
{
    // GoodsName is dropped because the table lacks it, Quantity because the data set lacks it. The
    // order is that of CREATE TABLE, not of billLines(); letter case is left out of the
    // comparison.
    EXPECT_EQ(insertSql().toLower().toStdString(),
              "insert into lines(billno,serial,goodsno,memo,price,made) "
              "values(:billno,:serial,:goodsno,:memo,:price,:made)");
    // Having no column in common is a success with an empty statement, whereas an unknown table,
    // or a name with a second statement behind it, is an error.
    auto none = frame::BuildInsertSQL(db(), QStringLiteral("Lines"), db::DataSet({field("GoodsName")}));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
    EXPECT_FALSE(frame::BuildInsertSQL(db(), QStringLiteral("NoSuchTable"), billLines()));
    EXPECT_FALSE(frame::BuildInsertSQL(db(), QStringLiteral("Lines;drop table Lines"), billLines()));
}

TEST_F(RowWritingTest, valuesAreStoredExactlyAsTypedAndNullsStayNull)
{
    const QString quoted = QStringLiteral("O'Neil said: \"hi\" -- ; /* */");
    db::DataSet rows = billLines();
    addLine(rows, 1, QStringLiteral("G'1"), quoted, 12.5, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    // These values look like placeholders for other fields. They must come back unchanged, which
    // would fail if values were put into the SQL text before its names were looked up.
    addLine(rows, 2, QStringLiteral(":Price"), QStringLiteral("a:b :Memo"), QVariant(), QVariant());
    // Sets a null beside an empty text and a zero, the two values most easily taken for null.
    // QString("") is empty but not null, unlike QString().
    addLine(rows, 3, QVariant(), QString(""), 0.0);

    auto ran = frame::ExecInsertRows(db(), insertSql(), rows);
    ASSERT_TRUE(ran) << str(ran.error());
    // ExecInsertRows moves the caller's own cursor and leaves it behind the last row.
    EXPECT_TRUE(rows.eof());

    auto back = db().query(QStringLiteral("SELECT Serial, GoodsNo, Memo, Price, Made, Quantity FROM Lines ORDER BY Serial"));
    ASSERT_TRUE(back) << str(back.error());
    ASSERT_EQ(back->rowCount(), 3);
    EXPECT_EQ(str(back->value(0, "GoodsNo").toString()), "G'1");
    EXPECT_EQ(str(back->value(0, "Memo").toString()), str(quoted));
    EXPECT_NEAR(back->value(0, "Price").toDouble(), 12.5, 1e-9);
    EXPECT_EQ(str(dayAndTime(back->value(0, "Made"))), "2024-01-02 03:04:05");
    EXPECT_EQ(str(back->value(1, "GoodsNo").toString()), ":Price");
    EXPECT_EQ(str(back->value(1, "Memo").toString()), "a:b :Memo");
    EXPECT_TRUE(back->value(1, "Price").isNull());
    EXPECT_TRUE(back->value(1, "Made").isNull());
    EXPECT_TRUE(back->value(2, "GoodsNo").isNull());
    EXPECT_FALSE(back->value(2, "Memo").isNull()) << "an empty text is not NULL";
    EXPECT_FALSE(back->value(2, "Price").isNull()) << "zero is not NULL";
    // The statement does not name Quantity, so the column keeps its default, NULL.
    EXPECT_TRUE(back->value(2, "Quantity").isNull());
}

TEST_F(RowWritingTest, emptyDataSetSendsNothing)
{
    db::DataSet rows = billLines();
    // The table does not exist, so success here shows that the statement never reaches the server
    // when there are no rows.
    EXPECT_TRUE(frame::ExecInsertRows(db(), QStringLiteral("insert into NoSuchTable(BillNo) values(:BillNo)"), rows));
}

TEST_F(RowWritingTest, aFailingRowLeavesNoRowAndTheCallersTransactionDecides)
{
    db::DataSet rows = billLines();
    addLine(rows, 1, QStringLiteral("G1"), QVariant(), 1.0);
    addLine(rows, 2, QStringLiteral("G2"), QVariant(), 2.0);
    addLine(rows, 1, QStringLiteral("G3"), QVariant(), 3.0); // same key as the first
    // The third row repeats the key (B1, 1). The two rows before it must vanish with it, and no
    // transaction may stay open on the connection afterwards.
    EXPECT_FALSE(frame::ExecInsertRows(db(), insertSql(), rows));
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(db().inTransaction());

    db::DataSet good = billLines();
    addLine(good, 1, QStringLiteral("G1"), QVariant(), 1.0);
    {
        // With a transaction already open, ExecInsertRows must leave the commit to the caller: its
        // success is undone when `outer` goes out of scope, and the count is 0 again.
        db::Transaction outer(db());
        ASSERT_TRUE(frame::ExecInsertRows(db(), insertSql(), good));
    } // not committed
    EXPECT_EQ(count(), 0);
}

TEST_F(RowWritingTest, parametersComeFromTheCurrentRow)
{
    db::DataSet rows = billLines();
    addLine(rows, 1, QStringLiteral("G1"), QVariant(), 1.0);
    addLine(rows, 2, QStringLiteral("G2"), QVariant(), QVariant());
    rows.last();
    // The cursor is on the second row, hence G2. `:goodsno` finds GoodsNo although the case
    // differs, and `:Nope` gets no entry because no field has that name.
    const db::Params params =
        frame::FillSQLParams(QStringLiteral("update x set a=:goodsno, b=':Memo', c=:Price where d=:Nope"), rows);
    EXPECT_EQ(str(params.value(QStringLiteral("GoodsNo")).toString()), "G2");
    EXPECT_TRUE(params.contains(QStringLiteral("Price")));
    // A null field is still passed as a parameter, with a null value, so its placeholder does not
    // go unbound.
    EXPECT_TRUE(params.value(QStringLiteral("Price")).isNull());
    EXPECT_FALSE(params.contains(QStringLiteral("Memo"))) << "a quoted text is no placeholder";
    EXPECT_FALSE(params.contains(QStringLiteral("Nope")));
}

TEST_F(RowWritingTest, deleteAndSingleValueLookups)
{
    db::DataSet rows = billLines();
    // Row 2 has neither memo nor price, so that the lookups below can meet a null in a row that
    // exists.
    for (int serial = 1; serial <= 3; ++serial)
        addLine(rows, serial, QStringLiteral("G%1").arg(serial), serial == 2 ? QVariant() : QVariant("m"),
                serial == 2 ? QVariant() : QVariant(1.0));
    // An empty table gives 0, not a null or an error, so the maximum plus one is 1 for the first
    // row.
    EXPECT_EQ(*frame::GetTableMax(db(), QStringLiteral("Lines"), QStringLiteral("Serial")), 0);
    ASSERT_TRUE(frame::ExecInsertRows(db(), insertSql(), rows));

    // The name is matched without regard to case but as a whole: "Line" does not find Lines.
    EXPECT_TRUE(*frame::TableExists(db(), QStringLiteral("LINES")));
    EXPECT_FALSE(*frame::TableExists(db(), QStringLiteral("Line")));
    EXPECT_EQ(*frame::GetTableMax(db(), QStringLiteral("Lines"), QStringLiteral("Serial")), 3);
    EXPECT_EQ(str(*frame::LookupFieldValue(db(), QStringLiteral("Lines"), QStringLiteral("Serial"),
                                           QStringLiteral("GoodsNo"), 3)), "G3");
    // No row has serial 9. The result is an empty text and no failure, the same as for the null
    // fields that follow, so a caller cannot tell the two apart.
    EXPECT_EQ(str(*frame::LookupFieldValue(db(), QStringLiteral("Lines"), QStringLiteral("Serial"),
                                           QStringLiteral("GoodsNo"), 9)), "");
    EXPECT_EQ(str(*frame::LookupFieldValue(db(), QStringLiteral("Lines"), QStringLiteral("Serial"),
                                           QStringLiteral("Memo"), 2)), "");
    EXPECT_EQ(str(*frame::LookupFieldValue(db(), QStringLiteral("Lines"), QStringLiteral("Serial"),
                                           QStringLiteral("Price"), 2)), "") << "a null number is no 0";
    // "g2" finds the stored "G2", so the key is compared without regard to case.
    EXPECT_TRUE(*frame::RecordExists(db(), QStringLiteral("Lines"), QStringLiteral("GoodsNo"), QStringLiteral("g2")));
    // The quote in the value must lead to a plain "not found", not to a broken statement.
    EXPECT_FALSE(*frame::RecordExists(db(), QStringLiteral("Lines"), QStringLiteral("GoodsNo"), QStringLiteral("G'1")));
    // Field names go into the SQL text itself, so one that carries more than a name must be
    // refused.
    EXPECT_FALSE(frame::LookupFieldValue(db(), QStringLiteral("Lines"), QStringLiteral("Serial"),
                                         QStringLiteral("GoodsNo) from Lines --"), 1));

    // Of the serials 1, 2 and 3 the condition takes 2 and 3, hence the count 2. The call without a
    // condition then deletes the one row left.
    auto some = frame::DeleteTableRows(db(), QStringLiteral("Lines"),
                                       {QStringLiteral("BillNo = :b AND Serial > :s"), {{"b", "B1"}, {"s", 1}}});
    ASSERT_TRUE(some) << str(some.error());
    EXPECT_EQ(*some, 2);
    EXPECT_EQ(*frame::DeleteTableRows(db(), QStringLiteral("Lines")), 1);
    EXPECT_EQ(count(), 0);
}

// Photos with a column the destination numbers itself and a blob; the source has a column
// the destination lacks.
const QString SourcePhotos = QStringLiteral(
    "CREATE TABLE Photos (PhotoNo IDENTITY, GoodsNo VARCHAR(20), Photo BLOB, Taken DATETIME, Memo VARCHAR(50), "
    "Extra INTEGER)");
const QString DestinationPhotos = QStringLiteral(
    "CREATE TABLE Photos (PhotoNo IDENTITY, GoodsNo VARCHAR(20), Photo BLOB, Taken DATETIME, Memo VARCHAR(50))");

enum class Source { EmbeddedFile, ServerUnderTest };

// Exactly one of m_file and m_sourceCatalog is set, according to the parameter, and source() goes
// by which one it is. SetUp must therefore make it before its first call of source().
class CopyTableRowsTest : public ::testing::TestWithParam<Source> {
protected:
    void SetUp() override
    {
        if (GetParam() == Source::EmbeddedFile) {
            db::ConnectionParams p;
            p.sqliteFile = m_folder.filePath(QStringLiteral("old.db"));
            p.createIfMissing = true;
            m_file = std::make_unique<db::Connection>(p);
            ASSERT_TRUE(m_file->open());
        } else {
            m_sourceCatalog = std::make_unique<test::ScratchCatalog>();
        }
        ASSERT_TRUE(source().executeScript(source().dialect().translateDdl(SourcePhotos)));
        ASSERT_TRUE(dest().executeScript(dest().dialect().translateDdl(DestinationPhotos)));
        // D1 takes the first number in the destination as G1 does in the source, so a PhotoNo
        // carried over by the copy would collide with it.
        ASSERT_TRUE(dest().execute(QStringLiteral("INSERT INTO Photos (GoodsNo) VALUES ('D1')")));
        const QString insert = QStringLiteral("INSERT INTO Photos (GoodsNo, Photo, Taken, Memo, Extra) "
                                              "VALUES (:g, :p, :t, :m, 7)");
        ASSERT_TRUE(source().execute(insert, {{"g", "G1"}, {"p", blob()}, {"t", "2024-05-06 07:08:09"}, {"m", "it's"}}));
        ASSERT_TRUE(source().execute(insert, {{"g", "G2"}, {"p", QVariant(QMetaType::fromType<QByteArray>())},
                                              {"t", QVariant()}, {"m", QVariant()}}));
        ASSERT_TRUE(source().execute(insert, {{"g", "G3"}, {"p", blob()}, {"t", QVariant()}, {"m", "skip"}}));
    }
    // The length must be given, since the first byte is zero and the array would otherwise end
    // before it. The other bytes include 0xFF, which is not valid UTF-8, and a quote, a backslash
    // and a colon, which mean something in SQL text.
    static QByteArray blob() { return QByteArray("\x00\xff\x01'\\:x", 7); }
    db::Connection &source() { return m_file ? *m_file : m_sourceCatalog->connection(); }
    db::Connection &dest() { return m_destCatalog.connection(); }

    // Declared before m_file, so that it is destroyed after it: the connection closes its database
    // file before the folder is removed.
    QTemporaryDir m_folder;
    std::unique_ptr<db::Connection> m_file;
    std::unique_ptr<test::ScratchCatalog> m_sourceCatalog;
    test::ScratchCatalog m_destCatalog;
};

TEST_P(CopyTableRowsTest, copiesSharedColumnsAndBlobsAndRenumbers)
{
    // The condition applies to the source and leaves out G3. G1 and G2 join the D1 already
    // present, which makes the three rows expected below. Extra has no counterpart in the
    // destination and must not stop the copy.
    auto copied = frame::CopyTableRows(source(), dest(), QStringLiteral("Photos"),
                                       {QStringLiteral("GoodsNo <> :skip"), {{"skip", "G3"}}}, QStringLiteral("Photos"));
    ASSERT_TRUE(copied) << str(copied.error());
    auto back = dest().query(QStringLiteral("SELECT PhotoNo, GoodsNo, Photo, Taken, Memo FROM Photos ORDER BY GoodsNo"));
    ASSERT_TRUE(back) << str(back.error());
    ASSERT_EQ(back->rowCount(), 3);
    EXPECT_EQ(str(back->value(0, "GoodsNo").toString()), "D1");
    EXPECT_EQ(str(back->value(1, "GoodsNo").toString()), "G1");
    EXPECT_EQ(back->value(1, "Photo").toByteArray(), blob());
    EXPECT_EQ(str(dayAndTime(back->value(1, "Taken"))), "2024-05-06 07:08:09");
    EXPECT_EQ(str(back->value(1, "Memo").toString()), "it's");
    EXPECT_TRUE(back->value(2, "Photo").isNull());
    EXPECT_TRUE(back->value(2, "Taken").isNull());
    EXPECT_TRUE(back->value(2, "Memo").isNull());
    // A set drops duplicates, so a size of 3 means that no two rows share a number.
    const QSet<int> numbers{back->value(0, "PhotoNo").toInt(), back->value(1, "PhotoNo").toInt(),
                            back->value(2, "PhotoNo").toInt()};
    EXPECT_EQ(numbers.size(), 3) << "the destination numbers the copied rows itself";
}

TEST_P(CopyTableRowsTest, aDestinationWithoutTheTableIsSkipped)
{
    test::ScratchCatalog empty;
    // A missing destination table counts as success, and the copy does not create it.
    EXPECT_TRUE(frame::CopyTableRows(source(), empty.connection(), QStringLiteral("Photos"), {},
                                     QStringLiteral("Photos")));
    EXPECT_TRUE(empty.connection().tableNames()->isEmpty());
}

// The returned text ends the test's name in place of an index; GoogleTest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Sources, CopyTableRowsTest, ::testing::Values(Source::EmbeddedFile, Source::ServerUnderTest),
                         [](const auto &info) {
                             return info.param == Source::EmbeddedFile ? "fromEmbeddedFile" : "fromServerUnderTest";
                         });

} // namespace
