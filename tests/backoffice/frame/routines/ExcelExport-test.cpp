/*
 * Exports data sets and grid models to .xls files in a temporary folder, then reads the files back
 * and compares them with what went in. Cell values come back through FreexlSheet, while
 * readBiffRecords gives the raw records where their order or number matters. SaveDataSetAsXls and
 * ExportGridToXls report failure through the returned Status, and the grid tests keep a
 * MessageRecorder to show that no message appears. Refused exports are also checked for leaving no
 * file behind.
 */
#include "backoffice/frame/routines/printing/ExcelExport.h"
#include "platform/db/DataSet.h"
#include "platform/excel/BiffRecords.h"
#include "platform/excel/FreexlSheet.h"
#include "support/MessageRecorder.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tvx::db::DataSet;
using tvx::db::FieldInfo;
using tvx::frame::ExportGridToXls;
using tvx::frame::SaveDataSetAsXls;
using tvx::test::FreexlSheet;

namespace {

// Label and format are optional. A field without a label gets its name as the column title.
FieldInfo field(const QString &name, QMetaType::Type type, const QString &label = {}, const QString &format = {})
{
    FieldInfo f;
    f.name = name;
    f.type = type;
    f.displayLabel = label;
    f.displayFormat = format;
    return f;
}

class ExcelExportTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each has its own folder and the
    // default file name cannot clash.
    QString path(const QString &name = QStringLiteral("export.xls")) const { return m_dir.filePath(name); }

    // Compares the whole sheet, row by row; a cell's type tells its record (int RK, double NUMBER, QString LABEL).
    static void expectSheet(const QString &fileName, const QList<QVariantList> &expected)
    {
        FreexlSheet sheet(fileName);
        ASSERT_TRUE(sheet.isOpen()) << sheet.error().toStdString();
        ASSERT_EQ(sheet.rows(), expected.size());
        for (int r = 0; r < expected.size(); ++r) {
            ASSERT_EQ(sheet.columns(), expected.at(r).size());
            for (int c = 0; c < expected.at(r).size(); ++c) {
                SCOPED_TRACE(testing::Message() << "row " << r << ", column " << c);
                const QVariant cell = sheet.cell(r, c);
                // QVariant compares numbers across types, so int 1 equals double 1.0. Comparing
                // the type as well catches a number that was written as the wrong kind of record.
                EXPECT_EQ(cell.typeId(), expected.at(r).at(c).typeId());
                EXPECT_EQ(cell, expected.at(r).at(c));
            }
        }
    }

    static QList<quint16> recordTypes(const QString &fileName)
    {
        // A file that cannot be read gives an empty list, which does not match the expected
        // sequences, as those hold at least the opening and closing records.
        QList<quint16> types;
        if (const auto records = tvx::test::readBiffRecords(fileName)) {
            for (const auto &record : *records)
                types << record.type;
        }
        return types;
    }

private:
    QTemporaryDir m_dir;
};

// Code and Price are titled by their labels, Name by its field name for want of a label. The
// Chinese texts check that characters outside Latin-1 survive in titles and in cells.
TEST_F(ExcelExportTest, TitlesInRowZeroThenOneRowPerRecord)
{
    DataSet ds({field(QStringLiteral("Code"), QMetaType::Int, QStringLiteral("编号")),
                field(QStringLiteral("Name"), QMetaType::QString),
                field(QStringLiteral("Price"), QMetaType::Double, QStringLiteral("Selling Price"))});
    ds.appendLoadedRow({1, QStringLiteral("红苹果"), 2.5});
    ds.appendLoadedRow({2, QStringLiteral("Pear"), 0.75});

    const tvx::Status s = SaveDataSetAsXls(path(), true, ds);
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    expectSheet(path(), {{QStringLiteral("编号"), QStringLiteral("Name"), QStringLiteral("Selling Price")},
                         {1, QStringLiteral("红苹果"), 2.5},
                         {2, QStringLiteral("Pear"), 0.75}});
}

// One field per case, one row, no titles: the field's type and value decide the record.
TEST_F(ExcelExportTest, FieldTypesDecideTheRecord)
{
    // "read" is the value, with its exact type, that the reader must give back for "value".
    struct Case {
        QMetaType::Type type;
        QVariant value;
        QVariant read;
        QString format;
    };
    // NULL comes back as 0, an empty string or 0.0, depending on the field's type. 5,000,000,000
    // is beyond the 32-bit limit of 2,147,483,647 and so becomes a double, while -1000 from the
    // same field type stays an int. Text that is no number stays text even in an Int field, and
    // dates and booleans are written as text. The format 0.### does not round the stored 12.3456,
    // but the ****** format replaces the value with its mask.
    const QList<Case> cases = {
        {QMetaType::Int, QVariant(), 0, {}},
        {QMetaType::QString, QVariant(), QString(), {}},
        {QMetaType::Double, QVariant(), 0.0, {}},
        {QMetaType::Short, -7, -7, {}},
        {QMetaType::UInt, 42u, 42, {}},
        {QMetaType::LongLong, qint64(5'000'000'000), 5'000'000'000.0, {}},
        {QMetaType::LongLong, qint64(-1000), -1000, {}},
        {QMetaType::Int, QStringLiteral("n/a"), QStringLiteral("n/a"), {}},
        {QMetaType::QDate, QDate(2024, 3, 5), QStringLiteral("2024-03-05"), {}},
        {QMetaType::QDateTime, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), QStringLiteral("2024-03-05 14:07:09"), {}},
        {QMetaType::Bool, true, QStringLiteral("true"), {}},
        {QMetaType::Double, 12.3456, 12.3456, QStringLiteral("0.###")},
        {QMetaType::Double, 12.3456, QStringLiteral("******"), QStringLiteral("******")},
    };
    QList<FieldInfo> fields;
    QVariantList values;
    QVariantList expected;
    // Fields, values and expected cells are filled in step, so column i of the sheet belongs to
    // case i.
    for (int i = 0; i < cases.size(); ++i) {
        fields << field(QStringLiteral("F%1").arg(i), cases.at(i).type, {}, cases.at(i).format);
        values << cases.at(i).value;
        expected << cases.at(i).read;
    }
    DataSet ds(fields);
    ds.appendLoadedRow(values);

    ASSERT_TRUE(SaveDataSetAsXls(path(), false, ds).ok());
    expectSheet(path(), {expected});
}

TEST_F(ExcelExportTest, EmptyDataSetGivesTitlesOnly)
{
    DataSet ds({field(QStringLiteral("Code"), QMetaType::Int), field(QStringLiteral("Name"), QMetaType::QString, QStringLiteral("名称"))});

    ASSERT_TRUE(SaveDataSetAsXls(path(), true, ds).ok());
    // The sequence is BOF, CODEPAGE, one LABEL for each of the two titles, then EOF. Saved again
    // without titles, the same path holds just the three framing records, so the second export
    // replaces the first file.
    EXPECT_EQ(recordTypes(path()), (QList<quint16>{0x0809, 0x0042, 0x0204, 0x0204, 0x000A}));
    expectSheet(path(), {{QStringLiteral("Code"), QStringLiteral("名称")}});

    ASSERT_TRUE(SaveDataSetAsXls(path(), false, ds).ok());
    EXPECT_EQ(recordTypes(path()), (QList<quint16>{0x0809, 0x0042, 0x000A}));
}

// Adds the three kinds of notification into one count, since the test asks whether anything at all
// was signalled to a grid.
class MovementCounter : public tvx::db::DataSetObserver {
public:
    void dataSetReset() override { ++events; }
    void rowChanged(int) override { ++events; }
    void currentRowChanged(int) override { ++events; }
    int events = 0;
};

TEST_F(ExcelExportTest, WritesTheVisibleRowsWithoutMovingTheCursor)
{
    DataSet ds({field(QStringLiteral("Code"), QMetaType::Int)});
    for (int code = 1; code <= 4; ++code)
        ds.appendLoadedRow({code});
    // The filter hides code 2, so the sheet must hold 1, 3 and 4 without a gap where the hidden
    // row was.
    ASSERT_TRUE(ds.setFilter([](const DataSet &set, int rawRow) { return set.rawValue(rawRow, 0).toInt() != 2; }));
    // The cursor is placed before the observer is added, so this move is not counted.
    ASSERT_TRUE(ds.setCurrentRow(2));
    MovementCounter grid;
    ds.addObserver(&grid);

    ASSERT_TRUE(SaveDataSetAsXls(path(), false, ds).ok());
    // The observer must be taken off before it goes out of scope: declared after the data set, it
    // is destroyed first, and the set would keep a pointer to it.
    ds.removeObserver(&grid);
    expectSheet(path(), {{1}, {3}, {4}});
    EXPECT_EQ(ds.currentRow(), 2);
    EXPECT_EQ(grid.events, 0);
}

TEST_F(ExcelExportTest, DataSetFailuresComeBackAsStatus)
{
    DataSet ds({field(QStringLiteral("Code"), QMetaType::Int)});
    ds.appendLoadedRow({1});

    // The unknown page name is refused before the file is created. The missing folder below fails
    // later, when the file cannot be opened.
    const tvx::Status page = SaveDataSetAsXls(path(), true, ds, QStringLiteral("NO-SUCH-PAGE"));
    EXPECT_FALSE(page.ok());
    EXPECT_TRUE(page.error().contains(QStringLiteral("NO-SUCH-PAGE"))) << page.error().toStdString();
    EXPECT_FALSE(QFile::exists(path()));

    const tvx::Status folder = SaveDataSetAsXls(path(QStringLiteral("missing/export.xls")), true, ds);
    EXPECT_FALSE(folder.ok());
    EXPECT_FALSE(folder.error().isEmpty());
}

// Row numbers are 16-bit: a set that would need row 65536 is refused before the file exists.
TEST_F(ExcelExportTest, MoreRowsThanASheetHoldsAreRefused)
{
    DataSet ds({field(QStringLiteral("Code"), QMetaType::Int)});
    ds.reserveRows(65536);
    for (int code = 0; code < 65536; ++code)
        ds.appendLoadedRow({code});

    // The title takes row 0, so the 65536 records would need rows 1 to 65536, one past the highest
    // 16-bit number. Without titles the same records fill rows 0 to 65535 and just fit.
    const tvx::Status withTitles = SaveDataSetAsXls(path(), true, ds);
    EXPECT_FALSE(withTitles.ok());
    EXPECT_TRUE(withTitles.error().contains(QStringLiteral("65536"))) << withTitles.error().toStdString();
    EXPECT_FALSE(QFile::exists(path()));

    ASSERT_TRUE(SaveDataSetAsXls(path(), false, ds).ok());
    const auto records = tvx::test::readBiffRecords(path());
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 65536 + 3); // BOF, CODEPAGE, the cells, EOF
    // The cells start at index 2, after BOF and CODEPAGE, so the last one is at 2 + 65535 = 65537.
    // A cell record's body begins with its row number in little-endian order, here 65535.
    EXPECT_EQ(qFromLittleEndian<quint16>(records->at(65537).body.constData()), 65535);
}

TEST_F(ExcelExportTest, GridGivesItsTitlesAndShownCells)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Goods Code"), QStringLiteral("商品名称"), QStringLiteral("Quantity")});
    // The same rows serve as model input and as expected result, so 3 must come back as an int and
    // 1.5 as a double.
    const QList<QVariantList> rows = {{QStringLiteral("G001"), QStringLiteral("衬衫"), 3},
                                      {QStringLiteral("G002"), QStringLiteral("Socks"), 1.5}};
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c)
            model.setData(model.index(r, c), rows.at(r).at(c));
    }
    tvx::test::MessageRecorder messages;

    ASSERT_TRUE(ExportGridToXls(model, path()));
    EXPECT_TRUE(messages.messages.isEmpty());
    expectSheet(path(), {{QStringLiteral("Goods Code"), QStringLiteral("商品名称"), QStringLiteral("Quantity")},
                         rows.at(0), rows.at(1)});
}

// Unlike an empty data set, which gives a sheet of titles, a grid without rows is turned down with
// an error text. The caller receives that text and decides how to show it.
TEST_F(ExcelExportTest, GridWithoutRowsIsRefusedAndWritesNothing)
{
    QStandardItemModel model(0, 2);
    tvx::test::MessageRecorder messages;

    const tvx::Status refused = ExportGridToXls(model, path());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), QStringLiteral("No data can be export"));
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(ExcelExportTest, GridFailuresAreReturnedWithoutAMessage)
{
    // The model has one filled cell so that it passes the check for rows, and the failures come
    // from the missing folder and the unknown page name.
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 1);
    tvx::test::MessageRecorder messages;

    EXPECT_FALSE(ExportGridToXls(model, path(QStringLiteral("missing/export.xls"))));
    EXPECT_FALSE(ExportGridToXls(model, path(), QStringLiteral("NO-SUCH-PAGE")));
    EXPECT_TRUE(messages.messages.isEmpty());
}

} // namespace
