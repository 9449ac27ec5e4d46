/*
 * These tests drive the import from an opened source to the rows in the account book. A source is
 * opened, one of its tables is read, its columns are mapped to the destinations of an import
 * target, and RunImport writes the rows and returns counts and report lines. The tests then check
 * that report and query the book for keys, defaults and related records. Each database test gets a
 * fixture with its own scratch catalog. The long sheet is built in memory, and the mapping test at
 * the end needs no database.
 */
#include "backoffice/crm/rules/BookSource.h"
#include "backoffice/crm/rules/ImportRun.h"
#include "backoffice/crm/rules/WorkbookSource.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/excel/XlsWriter.h"
#include "platform/excel/XlsxFixture.h"
#include "support/TestDb.h"

#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// The caption must match exactly, letter case included. An unknown caption yields the first target
// in the list, not an error.
const crm::ImportTarget &target(const char *caption)
{
    for (const crm::ImportTarget &t : crm::importTargets())
        if (t.caption == QLatin1String(caption))
            return t;
    return crm::importTargets().constFirst();
}

class ImportRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a book
        // without its schema.
        ASSERT_TRUE(accountdb::createBookSchema(db()));
        // The organisation code becomes the start of the generated keys: the first goods gets 1001
        // followed by 000001.
        login.OrgDptNo = QStringLiteral("1001");
    }
    db::Connection &db() { return m_catalog.connection(); }
    // ASSERT_TRUE leaves only this helper. After a failed script the calling test is marked as
    // failed but goes on.
    void run(const QString &sql) { ASSERT_TRUE(db().executeScript(sql)) << str(sql); }
    // A failed query gives the text <error>, so a text comparison shows it in the failure message
    // and a check for null does not pass by accident.
    QVariant scalar(const QString &sql) { return db().scalar(sql).valueOr(QVariant(QStringLiteral("<error>"))); }

    // Opens the source, reads its first table, maps it automatically and imports it.
    crm::ImportOutcome importFirstTable(const crm::ImportSource &source, const crm::ImportTarget &into,
                                        const QStringList &unmapped = {})
    {
        // The checks here are EXPECT and not ASSERT because a gtest ASSERT can only return from a
        // void function. The valueOr defaults let the helper carry on with empty data after a
        // failure that is already recorded.
        const auto tables = source.tableNames();
        EXPECT_TRUE(tables && !tables->isEmpty());
        const auto table = source.readTable(tables.valueOr({QString()}).value(0));
        EXPECT_TRUE(table) << str(table.error());
        const auto destinations = crm::ImportDestinations(db(), into);
        EXPECT_TRUE(destinations) << str(destinations.error());
        auto mapping = crm::AutoMapColumns(table.valueOr({}).columns, destinations.valueOr({}));
        // The names in unmapped are source columns. An empty destination is also what
        // AutoMapColumns leaves on a column it finds no match for.
        for (crm::ImportMapping &m : mapping)
            if (unmapped.contains(m.source))
                m.destination.clear();
        const auto outcome = crm::RunImport(db(), login, into, table.valueOr({}), mapping);
        EXPECT_TRUE(outcome) << str(outcome.error());
        return outcome.valueOr({});
    }

    test::ScratchCatalog m_catalog{QStringLiteral("crmimp")};
    frame::LoginContext login;
    // The folder and the workbooks in it are removed when the fixture is destroyed, after each
    // test.
    QTemporaryDir m_dir;
};

// Builds the XML of one worksheet row. A leading # marks a number cell, other text becomes an
// inline string: cellRow(2, {"Acme", "#1001"}) gives the text Acme in A2 and the number 1001 in
// B2.
QByteArray cellRow(int row, const QList<QByteArray> &cells)
{
    QByteArray xml = "<row r=\"" + QByteArray::number(row) + "\">";
    for (int c = 0; c < cells.size(); ++c) {
        // An empty value writes no cell at all, as a spreadsheet does for a blank. The cells after
        // it keep their column because the reference comes from the index: without A4, the code
        // 00009 still lands in B4.
        if (cells.at(c).isEmpty())
            continue;
        // One letter names the column, so a row may have at most 26 cells, A to Z.
        const QByteArray ref = QByteArray(1, char('A' + c)) + QByteArray::number(row);
        const bool number = cells.at(c).startsWith('#');
        // The text goes into the XML unescaped, so test values must not contain characters such as
        // < or &.
        xml += number ? "<c r=\"" + ref + "\"><v>" + cells.at(c).mid(1) + "</v></c>"
                      : "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + cells.at(c) + "</t></is></c>";
    }
    return xml + "</row>";
}

// A goods sheet from an .xlsx: titles in another letter case map by themselves; a new goods
// type and brand are created once for all rows naming them; an empty number is 0 and an
// empty text null; a duplicate code fails alone; the defaults reach the inserted goods only.
TEST_F(ImportRunTest, aGoodsWorksheetImportsItsRowsWithRelatedRecordsAndDefaults)
{
    // This goods owns the code that sheet row 4 tries to use again. Its CGroupNo is null so that
    // the test can later see whether the defaults touched an existing record.
    run(QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CGroupNo) VALUES ('9', '00009', 'Old', NULL)"));
    // The code is a number cell in row 2 and a text cell in the rows below. Both kinds must end up
    // as the same sort of goods code.
    const QByteArray rows = cellRow(1, {"brand", "CODE", "name", "Goods type", "standard purchase price", "memo"})
        + cellRow(2, {"Acme", "#1001", "Shirt", "Tops", "#12.5", "soft"})
        + cellRow(3, {"Acme", "1002", "Blouse", "Tops", "", ""})
        + cellRow(4, {"", "00009", "Twin of old", "Coats", "#3", ""})
        + cellRow(5, {"Zed", "1003", "Coat", "Coats", "#40", ""});
    const QString file = m_dir.filePath(QStringLiteral("goods.xlsx"));
    ASSERT_TRUE(test::XlsxFixture().sheet(QStringLiteral("Goods"), rows).write(file));
    auto source = crm::WorkbookSource::open(file);
    ASSERT_TRUE(source) << str(source.error());

    const crm::ImportOutcome outcome = importFirstTable(**source, target("Goods"));
    // Of the four data rows, 1001, 1002 and 1003 go in and 00009 is refused.
    EXPECT_EQ(outcome.imported, 3);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_TRUE(outcome.lines.contains(QStringLiteral("[Shirt] has imported succeed !"))) << str(outcome.lines.join('\n'));
    // The failure line has no space after the bracket, unlike the success line, and the reason
    // follows on a line of its own within the same entry.
    EXPECT_TRUE(outcome.lines.filter(QStringLiteral("[Twin of old]has imported failed!\r\n      Reason:")).size() == 1);
    EXPECT_EQ(outcome.lines.constLast(), "--------------The data has completely imported!------------");

    // The types are Tops and Coats, the brands Acme and Zed. Coats is named by the refused row 4
    // and by row 5 but exists once, and the empty brand of row 4 creates no record.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JBGoodsType")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JBBrand")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT GoodsTypeNo) FROM JBGoods WHERE GoodsName IN ('Shirt', 'Blouse')")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT t.GoodsTypeName FROM JBGoods g JOIN JBGoodsType t ON t.GoodsTypeNo = g.GoodsTypeNo "
                                    "WHERE g.GoodsCode = '1003'")).toString(), "Coats");
    // A key is the organisation code and a six-digit number. Goods 1003 is the fourth data row but
    // gets number 3, because the refused row uses none up.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GoodsNo FROM JBGoods WHERE GoodsCode = '1001'")).toString(), "1001000001");
    EXPECT_EQ(scalar(QStringLiteral("SELECT GoodsNo FROM JBGoods WHERE GoodsCode = '1003'")).toString(), "1001000003");
    EXPECT_EQ(scalar(QStringLiteral("SELECT BRefPrice FROM JBGoods WHERE GoodsCode = '1002'")).toDouble(), 0);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Memo FROM JBGoods WHERE GoodsCode = '1002'")).isNull());
    // The sheet has no column for these three fields: the bar code is taken from the goods code,
    // the other two are defaults.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BarCode || '/' || CGroupNo || '/' || CSOptions FROM JBGoods WHERE GoodsCode = '1002'"))
                  .toString(), "1002/001/0");
    // The pattern matches the three imported codes and not 00009. Each imported goods must have
    // its own DownLogNo.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT DownLogNo) FROM JBGoods WHERE GoodsCode LIKE '100%'")).toInt(), 3);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT CGroupNo FROM JBGoods WHERE GoodsNo = '9'")).isNull());
    // Goods without colours and sizes scan by their one barcode row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JBClothBarcode WHERE ColorNo = '001' AND SizeNo = '001' "
                                    "AND BarCode IN ('1001', '1002', '1003')")).toInt(), 3);
}

// Supplier types from an .xls written by our own writer sit under the root with their key as
// AutoCode; a type named in the sheet that the book has is not made again.
TEST_F(ImportRunTest, typeRowsFromAnXlsSheetGetParentZeroAndTheirKeyAsAutoCode)
{
    const QString file = m_dir.filePath(QStringLiteral("types.xls"));
    excel::XlsWriter writer;
    ASSERT_TRUE(writer.open(file));
    // The first row holds the titles. The codes are written as text, which keeps their leading
    // zero.
    const QList<QStringList> cells{{"SupplierTypeCode", "SupplierTypeName"}, {"01", "Mills"}, {"02", "Agents"}};
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < 2; ++c)
            ASSERT_TRUE(writer.writeLabel(r, c, cells.at(r).at(c)));
    // The writer has to be closed before the source opens the same file.
    ASSERT_TRUE(writer.close());
    auto source = crm::WorkbookSource::open(file);
    ASSERT_TRUE(source) << str(source.error());

    const crm::ImportOutcome outcome = importFirstTable(**source, target("Supplier Type"));
    EXPECT_EQ(outcome.imported, 2);
    auto rows = db().query(QStringLiteral("SELECT SupplierTypeNo, ParentNo, AutoCode FROM JBSupplierType ORDER BY SupplierTypeCode"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(rows->value(r, QStringLiteral("ParentNo")).toString(), "0");
        EXPECT_EQ(rows->value(r, QStringLiteral("AutoCode")).toString(), rows->value(r, QStringLiteral("SupplierTypeNo")).toString());
    }
    // Ordered by code, row 0 is Mills. A supplier type key has four digits after the organisation
    // code, where a goods key has six.
    EXPECT_EQ(rows->value(0, QStringLiteral("SupplierTypeNo")).toString(), "10010001");
}

// Clients from another account book: the type name becomes its number; without the name
// mapped the check stops the run before anything is written.
TEST_F(ImportRunTest, clientsComeFromAnotherBookAndTheChecksStopARunWithoutTheName)
{
    // The source book lives in a second catalog beside the fixture's own, so the import really
    // reads from one database and writes to another.
    test::ScratchCatalog other{QStringLiteral("crmsrc")};
    ASSERT_TRUE(accountdb::createBookSchema(other.connection()));
    ASSERT_TRUE(other.connection().executeScript(QStringLiteral(
        "INSERT INTO JBClientType (TypeNo, TypeCode, TypeName, AutoCode) VALUES ('5', '01', 'Retail', '5');"
        "CREATE TABLE OldClients (ClientCode VARCHAR(20), ClientName VARCHAR(50), TypeName VARCHAR(50), Demand VARCHAR(50));"
        "INSERT INTO OldClients VALUES ('C1', 'North', 'Retail', 'fast'), ('C2', 'South', NULL, NULL)")));
    // Retail has key 77 here and key 5 in the source book. Finding 77 in the imported client
    // proves that the type was looked up by name in the receiving book.
    run(QStringLiteral("INSERT INTO JBClientType (TypeNo, TypeCode, TypeName, AutoCode) VALUES ('77', '07', 'Retail', '77')"));
    const db::ServerParams server = test::testServerParams();
    crm::BookLocation location;
    // The embedded server is addressed by a dot, a network server by host and port.
    location.serverName = server.kind == db::ServerKind::Sqlite ? QStringLiteral(".")
                                                                : server.host + QLatin1Char(':') + QString::number(server.port);
    location.user = server.user;
    location.password = server.password;
    location.database = other.name();
    auto source = crm::BookSource::open(location, server.dataFolder);
    ASSERT_TRUE(source) << str(source.error());
    ASSERT_TRUE((*source)->tableNames()->contains(QStringLiteral("OldClients"), Qt::CaseInsensitive));
    // Database servers may fold the case of unquoted names, so the table is found without regard
    // to case and then read under the name the source lists.
    const QString table = (*source)->tableNames()->filter(QStringLiteral("oldclients"), Qt::CaseInsensitive).value(0);
    const auto rows = (*source)->readTable(table);
    ASSERT_TRUE(rows) << str(rows.error());
    const auto destinations = crm::ImportDestinations(db(), target("Client"));
    ASSERT_TRUE(destinations);

    // Columns are taken by position for the same reason: 0 is ClientCode, 1 ClientName, 2 TypeName
    // and 3 Demand, as in the CREATE TABLE above.
    QList<crm::ImportMapping> mapping{{rows->columns.value(0), QStringLiteral("ClientCode")},
                                      {rows->columns.value(2), QStringLiteral("TypeName")}};
    auto checked = crm::RunImport(db(), login, target("Client"), *rows, mapping);
    // A run stopped by the checks still returns an outcome and not an error. Its reason is the
    // last report line.
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->lines.constLast(), "导入初始化失败！原因：在目的字段中没有客户名称字段。");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JBClient")).toInt(), 0);

    mapping.append({rows->columns.value(1), QStringLiteral("ClientName")});
    mapping.append({rows->columns.value(3), QStringLiteral("Demand")});
    auto imported = crm::RunImport(db(), login, target("Client"), *rows, mapping);
    ASSERT_TRUE(imported) << str(imported.error());
    EXPECT_EQ(imported->imported, 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TypeNo FROM JBClient WHERE ClientCode = 'C1'")).toString(), "77");
    // A client without a type name is imported with a null type; it is not refused.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT TypeNo FROM JBClient WHERE ClientCode = 'C2'")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Demand FROM JBClient WHERE ClientCode = 'C1'")).toString(), "fast");
}

// A long sheet is written in batches: a row the database refuses (a code that an earlier row
// took) is reported in its place and leaves no gap in the keys of the rows after it, in its
// batch or a later one; a value that is no number is refused before any insert.
TEST_F(ImportRunTest, refusedRowsOfALongSheetAreReportedInPlaceAndTheOthersKeepContiguousKeys)
{
    crm::SourceTable sheet;
    sheet.columns = {QStringLiteral("GoodsCode"), QStringLiteral("GoodsName"), QStringLiteral("BRefPrice")};
    const int rowCount = 1200;
    // Keyed by zero-based row index. Rows 700 and 1199 repeat the codes of rows 100 and 599, which
    // were written in an earlier batch; row 3 has a price that is no number.
    const QHash<int, QString> refused{{3, QStringLiteral("price")}, {700, QStringLiteral("code")}, {1199, QStringLiteral("code")}};
    for (int i = 0; i < rowCount; ++i) {
        // QHash gives an empty string for an index it does not hold, so the other rows keep their
        // own number as code and price.
        const int code = refused.value(i) == QLatin1String("code") ? i - 600 : i;
        sheet.rows.append({QStringLiteral("C%1").arg(code), QStringLiteral("N%1").arg(i),
                           refused.value(i) == QLatin1String("price") ? QVariant(QStringLiteral("cheap")) : QVariant(i)});
    }
    QList<crm::ImportMapping> mapping;
    for (const QString &c : sheet.columns)
        mapping.append({c, c});
    QList<qsizetype> progress;
    const auto outcome = crm::RunImport(db(), login, target("Goods"), sheet, mapping,
                                        [&progress, rowCount](qsizetype handled, qsizetype total) {
                                            EXPECT_EQ(total, rowCount);
                                            progress << handled;
                                        });
    ASSERT_TRUE(outcome) << str(outcome.error());
    EXPECT_EQ(outcome->imported, rowCount - 3);
    EXPECT_EQ(outcome->failed, 3);
    // Progress comes after each batch of 500 and after the remaining 200. Refused rows count as
    // handled, so the last value is the full 1200.
    EXPECT_EQ(progress, QList<qsizetype>({500, 1000, 1200}));
    // One opening line, one line per row and one closing line. Row i is therefore reported at
    // index i + 1, and the bad price of row 3 at index 4.
    ASSERT_EQ(outcome->lines.size(), rowCount + 2);
    for (int i = 0; i < rowCount; ++i) {
        const QString line = outcome->lines.at(i + 1);
        const bool failed = line.startsWith(QStringLiteral("[N%1]has imported failed!").arg(i));
        // A row must be reported as failed exactly when it is in refused, and otherwise its line
        // must match the success text in full.
        EXPECT_TRUE(failed == refused.contains(i) && (failed || line == QStringLiteral("[N%1] has imported succeed !").arg(i)))
            << str(line);
    }
    EXPECT_TRUE(outcome->lines.at(4).endsWith(QLatin1String("cheap is not a number for the column BRefPrice."))) << str(outcome->lines.at(4));
    // There are 1197 possible keys in this range and 1197 imported goods, so a full count means
    // that no number was skipped.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JBGoods WHERE GoodsNo BETWEEN '1001000001' AND '1001001197'")).toInt(), rowCount - 3);
    // Rows 0 to 701 are 702 rows; without the refused rows 3 and 700, N701 is the 700th goods
    // written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GoodsNo FROM JBGoods WHERE GoodsName = 'N701'")).toString(), "1001000700");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT DownLogNo) FROM JBGoods")).toInt(), rowCount - 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JBClothBarcode")).toInt(), rowCount - 3);
}

// A destination pairs a title with a field. The title is compared with the source column, so CODE
// finds Code and yields GoodsCode, while Title finds nothing until a kept mapping supplies its
// field.
TEST(ImportMapping, autoMappingIgnoresCaseAndKeptDestinationsWin)
{
    const QList<crm::ImportDestination> destinations{{QStringLiteral("Code"), QStringLiteral("GoodsCode")},
                                                     {QStringLiteral("Name"), QStringLiteral("GoodsName")}};
    auto mapping = crm::AutoMapColumns({QStringLiteral("CODE"), QStringLiteral("Title"), QStringLiteral("name")}, destinations);
    ASSERT_EQ(mapping.size(), 3);
    EXPECT_EQ(mapping.at(0).destination, "GoodsCode");
    EXPECT_TRUE(mapping.at(1).destination.isEmpty());
    EXPECT_EQ(mapping.at(2).destination, "GoodsName");
    mapping = crm::KeepDestinations(mapping, {{QStringLiteral("Title"), QStringLiteral("GoodsName")}});
    EXPECT_EQ(mapping.at(1).destination, "GoodsName");
}

} // namespace
