/*
 * Checks the report templates stored in XTReport: listing them by module, saving a design,
 * renaming, deleting, and passing them through .frf files. Each test has a scratch catalog of its
 * own with three rows, and SetUp looks up the numbers of the two that belong to frmGoods. The
 * IsDefault flag runs through all the tests: 1 marks a shipped template that can be neither
 * renamed nor deleted, while 2 is merely displayed like one.
 */
#include "backoffice/frame/routines/printing/ReportTemplates.h"

#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tvx;
using namespace tvx::frame;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Builds the smallest useful template, one title band with one text object. Two results differ
// only in that text, so a comparison shows which design was stored.
report::ReportTemplate titled(const QString &text)
{
    report::ReportObject title;
    title.name = QStringLiteral("Title");
    title.rect = QRectF(0, 0, 80, 6);
    title.text = text;
    report::ReportBand band;
    band.kind = report::BandKind::ReportTitle;
    band.name = QStringLiteral("ReportTitle1");
    band.height = 10;
    band.objects = {title};
    report::ReportTemplate t;
    t.bands = {band};
    return t;
}

class ReportTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only this one table is created, not the whole book schema. translateDdl turns IDENTITY
        // into whatever the database in use needs for numbering the rows.
        ASSERT_TRUE(db().executeScript(db().dialect().translateDdl(QStringLiteral(
            "CREATE TABLE XTReport (ReportNo IDENTITY, ReportName VARCHAR(100) NOT NULL, ModuleNo VARCHAR(50) NOT NULL, "
            "Report BLOB, IsDefault INTEGER)"))));
        // The three flags cover a shipped template, one that only looks shipped, and one without a
        // flag. Report is left out, so none of the rows has a design yet.
        ASSERT_TRUE(db().execute(QStringLiteral(
            "INSERT INTO XTReport (ReportName, ModuleNo, IsDefault) VALUES ('Shipped', 'frmGoods', 1), "
            "('Flagged 2', 'frmGoods', 2), ('Other module', 'frmClient', NULL)")));
        const auto list = ListModuleReports(db(), QStringLiteral("frmGoods"));
        ASSERT_TRUE(list) << str(list.error());
        ASSERT_EQ(list->size(), 2);
        // Relies on the order of the list, with "Shipped" before "Flagged 2". The size check above
        // keeps both accesses within the list.
        shipped = list->at(0).reportNo;
        flagged = list->at(1).reportNo;
    }
    db::Connection &db() { return m_catalog.connection(); }
    int rowCount()
    {
        return db().query(QStringLiteral("SELECT COUNT(*) AS n FROM XTReport"))->value(0, QStringLiteral("n")).toInt();
    }

    int shipped = 0;
    int flagged = 0;
    // Removes itself together with the files written into it when the fixture is destroyed.
    QTemporaryDir dir;

private:
    test::ScratchCatalog m_catalog;
};

TEST_F(ReportTemplatesTest, ListShowsTheDefaultFlagAsItIsShown)
{
    const auto list = ListModuleReports(db(), QStringLiteral("frmGoods"));
    ASSERT_TRUE(list);
    EXPECT_EQ(str(list->at(0).reportName), "Shipped");
    EXPECT_EQ(str(list->at(0).sysDefault()), "Yes");
    EXPECT_TRUE(list->at(0).isSystem());
    EXPECT_EQ(str(list->at(1).sysDefault()), "Yes");  // any flag but 0
    EXPECT_FALSE(list->at(1).isSystem());
    const auto other = ListModuleReports(db(), QStringLiteral("frmClient"));
    ASSERT_TRUE(other);
    // The flag of this row is NULL, which is displayed like 0.
    EXPECT_EQ(str(other->at(0).sysDefault()), "No");
    // A module without templates gives an empty list and not an error.
    EXPECT_TRUE(ListModuleReports(db(), QStringLiteral("frmNone"))->isEmpty());
}

TEST_F(ReportTemplatesTest, DesignSavesIntoItsRowOrANewOne)
{
    // a row never designed reads as an empty template
    const auto empty = LoadStoredReport(db(), shipped);
    // The Report column of this row is still NULL, and that must not be treated as a damaged
    // template.
    ASSERT_TRUE(empty) << str(empty.error());
    EXPECT_TRUE(empty->report.bands.isEmpty());

    // a shipped template may be designed and keeps its flag
    ASSERT_TRUE(SaveReportDesign(db(), shipped, QStringLiteral("frmGoods"), QStringLiteral("Shipped"), titled("A")));
    const auto saved = LoadStoredReport(db(), shipped);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->report, titled("A"));
    // Saving a design replaces the content only; if the flag were lost, the template could
    // afterwards be renamed or deleted.
    EXPECT_TRUE(saved->row.isSystem());

    // the first save of a new template, and a save into a row deleted meanwhile, add a row
    const auto added = SaveReportDesign(db(), std::nullopt, QStringLiteral("frmGoods"), QStringLiteral("New"), titled("B"));
    // Without a row number the save inserts a row and returns its number, which the next steps
    // use.
    ASSERT_TRUE(added) << str(added.error());
    ASSERT_TRUE(DeleteReport(db(), *added));
    // The number passed in belongs to the row just deleted. Instead of failing or losing the
    // design, the save adds a row and returns a different number, so a caller has to go on with
    // the returned one.
    const auto again = SaveReportDesign(db(), *added, QStringLiteral("frmGoods"), QStringLiteral("New"), titled("C"));
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *added);
    EXPECT_EQ(str(LoadStoredReport(db(), *again)->row.reportName), "New");
    EXPECT_EQ(LoadStoredReport(db(), *again)->report, titled("C"));
    // Rows added by saving are the operator's own, even in a module that has shipped templates.
    EXPECT_FALSE(LoadStoredReport(db(), *again)->row.isSystem());

    const int rows = rowCount();
    // A template without a name is refused, and the row count shows that nothing was inserted
    // before the refusal.
    EXPECT_FALSE(SaveReportDesign(db(), std::nullopt, QStringLiteral("frmGoods"), QString(), titled("D")));
    EXPECT_EQ(rowCount(), rows);
}

TEST_F(ReportTemplatesTest, ShippedTemplatesKeepTheirNameAndStay)
{
    // The row has flag 1, so renaming and deleting are both refused, each with its own text, and
    // the name in the table stays.
    const auto rename = RenameReport(db(), shipped, QStringLiteral("Mine"));
    ASSERT_FALSE(rename);
    EXPECT_EQ(str(rename.error()), str(RenameSystemReportText));
    const auto remove = DeleteReport(db(), shipped);
    ASSERT_FALSE(remove);
    EXPECT_EQ(str(remove.error()), str(DeleteSystemReportText));
    EXPECT_EQ(str(LoadStoredReport(db(), shipped)->row.reportName), "Shipped");

    // flag 2 is shown as "Yes" but is the operator's to rename and delete; blanks stay as typed
    ASSERT_TRUE(RenameReport(db(), flagged, QStringLiteral("  ")));
    EXPECT_EQ(str(LoadStoredReport(db(), flagged)->row.reportName), "  ");
    // Only a truly empty name is refused; the two blanks above were accepted.
    EXPECT_FALSE(RenameReport(db(), flagged, QString()));
    ASSERT_TRUE(DeleteReport(db(), flagged));
    // A missing row is an error, unlike a row that exists but was never designed.
    EXPECT_FALSE(LoadStoredReport(db(), flagged));
}

TEST_F(ReportTemplatesTest, ExportAndImportGoThroughFrfFiles)
{
    EXPECT_EQ(str(ReportExportFileName(QStringLiteral("/tmp/Goods list"))), "/tmp/Goods list.frf");
    // The extension is added even when the name already ends in it. Import takes off just one, in
    // any case of letters, so "a.frf.frf" becomes "a.frf" and the name survives the way out and
    // back.
    EXPECT_EQ(str(ReportExportFileName(QStringLiteral("/tmp/a.frf"))), "/tmp/a.frf.frf");
    EXPECT_EQ(str(ImportedReportName(QStringLiteral("/x/y/Labels.FRF"))), "Labels");
    EXPECT_EQ(str(ImportedReportName(QStringLiteral("/x/a.frf.frf"))), "a.frf");

    // Text outside ASCII shows whether the encoding survives the table, the file and the import.
    ASSERT_TRUE(SaveReportDesign(db(), shipped, QStringLiteral("frmGoods"), QStringLiteral("Shipped"), titled("价格")));
    const QString file = dir.filePath(QStringLiteral("Shipped.frf"));
    ASSERT_TRUE(ExportReport(db(), shipped, file));
    // The name of the new row comes from the file name and the module from the argument, so a
    // template exported from frmGoods can be taken into frmClient. The shipped flag does not
    // travel along.
    const auto imported = ImportReport(db(), QStringLiteral("frmClient"), file);
    ASSERT_TRUE(imported) << str(imported.error());
    const auto copy = LoadStoredReport(db(), *imported);
    ASSERT_TRUE(copy);
    EXPECT_EQ(str(copy->row.reportName), "Shipped");
    EXPECT_EQ(str(copy->row.moduleNo), "frmClient");
    EXPECT_FALSE(copy->row.isSystem());
    EXPECT_EQ(copy->report, titled("价格"));
}

TEST_F(ReportTemplatesTest, ForeignOrDamagedFilesAddNothing)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // A real template is cut in half below, which gives a file that begins correctly but ends too
    // early. The last case is valid JSON with a foreign format mark, so well-formed content alone
    // is not enough to be accepted.
    const QByteArray ours = titled("x").toBytes();
    const QList<Case> cases = {
        {"binary.frf", QByteArray("\x17\x00\x00\x00\xff\xfe\x01\x02TfrPage", 18)},
        {"cut.frf", ours.left(ours.size() / 2)},
        {"empty.frf", QByteArray()},
        {"other.frf", QByteArray(R"({"format":"someone else's","bands":[]})")},
    };
    const int rows = rowCount();
    for (const Case &c : cases) {
        const QString file = dir.filePath(QString::fromUtf8(c.name));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        // Closing writes the buffered bytes to disk; ImportReport opens the file by its name and
        // would otherwise find it incomplete.
        out.close();
        const auto imported = ImportReport(db(), QStringLiteral("frmGoods"), file);
        EXPECT_FALSE(imported) << c.name;
        // A refusal has to carry a text, because that is all the caller can show to the operator.
        EXPECT_FALSE(imported.error().isEmpty()) << c.name;
    }
    EXPECT_FALSE(ImportReport(db(), QStringLiteral("frmGoods"), dir.filePath(QStringLiteral("missing.frf"))));
    // None of the refused files, nor the missing one, may leave a row behind.
    EXPECT_EQ(rowCount(), rows);

    // a damaged blob in the table is refused when read, naming the template
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE XTReport SET Report = :r WHERE ReportNo = :n"),
                             {{QStringLiteral("r"), QByteArray("{\"broken")}, {QStringLiteral("n"), shipped}}));
    // The blob was written straight into the table, past SaveReportDesign, and breaks off within a
    // JSON string. The error starts with the template's name so that the operator can tell which
    // row is affected.
    const auto damaged = LoadStoredReport(db(), shipped);
    ASSERT_FALSE(damaged);
    EXPECT_TRUE(damaged.error().startsWith(QStringLiteral("Shipped"))) << str(damaged.error());
}

} // namespace
