// The barcode, label, photo and colour x size windows driven as an operator would, on the
// goods book of the rule tests.

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/printing/ExcelExport.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/barcodes/GoodsCodeWindows.h"
#include "backoffice/masterdata/forms/barcodes/TfrmPrintBarcode.h"
#include "backoffice/masterdata/forms/barcodes/TfrmSetBarCode.h"
#include "backoffice/masterdata/forms/colorsize/TfrmSelectColorSize.h"
#include "backoffice/masterdata/forms/goods/TfrmSelectGoods.h"
#include "backoffice/masterdata/forms/goodsquery/GoodsQueryWindows.h"
#include "backoffice/masterdata/forms/goodsquery/TfrmQryCKCurrStoreCS.h"
#include "backoffice/masterdata/forms/photos/PhotoBox.h"
#include "backoffice/masterdata/forms/photos/TfrmGoodsPhoto.h"
#include "backoffice/masterdata/rules/GoodsBarcodes.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/widgets/ReportPreview.h"
#include "platform/report/ReportTemplate.h"

#include "backoffice/frame/forms/PartyModuleFixture.h"
#include "backoffice/masterdata/forms/MasterWindowDriver.h"
#include "backoffice/masterdata/rules/GoodsBookScript.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace tvx;

namespace {

// Answers the next file dialog with `file`.
void answerFileDialog(QFileDialog *dialog, const QString &file)
{
    // The zero timer fires only when an event loop next runs, which is the dialog's own loop once
    // it is open. A caller therefore arms the answer first and triggers the action that opens the
    // dialog right after it, with no event processing in between. Using the dialog as context
    // drops the timer if the dialog is destroyed first. The slot is invoked by name because
    // accept() is protected in QFileDialog.
    QTimer::singleShot(0, dialog, [dialog, file] {
        dialog->selectFile(file);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// A label per row of frDBDataSet1: its barcode.
QByteArray labelTemplate()
{
    // Builds the smallest template that can show which labels came out: one master data band tied
    // to frDBDataSet1, holding a single text object. The band repeats for each row of the data
    // set, so the printed texts are the barcodes in row order. The bytes go straight into the
    // Report column of XTReport.
    report::ReportObject barcode;
    barcode.name = QStringLiteral("Code");
    barcode.rect = QRectF(0, 0, 60, 5);
    barcode.text = QStringLiteral("[frDBDataSet1.\"BarCode\"]");
    report::ReportBand labels;
    labels.kind = report::BandKind::MasterData;
    labels.name = QStringLiteral("MasterData1");
    labels.height = 6;
    labels.dataSet = QStringLiteral("frDBDataSet1");
    labels.objects = {barcode};
    report::ReportTemplate t;
    t.bands = {labels};
    return t.toBytes();
}

} // namespace

// The tests share one open book and one temporary folder. They press the toolbar actions and
// buttons of real windows, then check the recorded messages, the rows on screen and the tables.
class tst_GoodsCodeWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void barcodeWindowFillsTheRowOfAGoodsAndSavesNumberedBarcodes();
    void barcodeWindowTakesSeveralPickedGoodsAndTheirColours();
    void barcodeWindowImportsAWorksheet();
    void labelWindowWritesALinePerLabel();
    void labelsPrintThroughTheModulesTemplateSortedByBarcode();
    void labelWindowTakesGoodsByCodeOrFromThePicker();
    void photoWindowListsEveryGoodsColourAndStoresAPicture();
    void currentStockColumnsFollowTheGoodsCode();

private:
    db::Connection &db() { return m_book.db(); }
    QStringList texts(const QString &sql)
    {
        // A failed query comes back as a list holding its error text, so the comparison that
        // follows fails and prints the database's reason.
        auto rows = db().queryTexts(sql);
        return rows ? *rows : QStringList{rows.error()};
    }

    test::BookSession m_book;
    QTemporaryDir m_dir;
};

void tst_GoodsCodeWindows::initTestCase()
{
    // The book script is loaded once for the whole class. Goods such as G1 and G3 and the groups
    // C1 and S1 are used below without being inserted by any test.
    const Status opened = m_book.open(QStringLiteral("goodswin"), QLatin1String(test::GoodsBookScript));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    // The tests ask for module windows by name as text, so the registrations run before the first
    // of them.
    masterdata::registerGoodsCodeWindows();
    masterdata::registerGoodsQueryWindows();
}

void tst_GoodsCodeWindows::init()
{
    // Clearing these four tables lets a test count barcodes, photos, stock and reports from zero.
    // JBGoods is not among them, which is why the tests that add goods delete them again at their
    // end.
    QVERIFY(m_book.startTest(QStringLiteral(
                                 "DELETE FROM JBClothBarcode; DELETE FROM JBGoodsPhoto; DELETE FROM CKCurrStoreCS; DELETE FROM XTReport"))
                .ok());
}

void tst_GoodsCodeWindows::cleanup() { m_book.endTest(); }

void tst_GoodsCodeWindows::cleanupTestCase() { m_book.close(); }

void tst_GoodsCodeWindows::barcodeWindowFillsTheRowOfAGoodsAndSavesNumberedBarcodes()
{
    auto window = test::openModuleWindow<masterdata::TfrmSetBarCode>(QStringLiteral("TfrmSetBarCode"));
    QVERIFY(window);
    db::DataSet &rows = window->dtsReport();
    QCOMPARE(rows.rowCount(), 20);

    // A goods without colours and sizes takes the system rows at once, typed by its barcode.
    rows.setCurrentRow(0);
    // Setting the code is enough to fill the rest of the row. The text typed is in small letters
    // and is not the goods code C300, yet it leads to G3, and the colour and size columns are
    // filled without a dialog.
    rows.setValue(QStringLiteral("GoodsCode"), QStringLiteral("c300x"));
    QCOMPARE(rows.text(QStringLiteral("GoodsNo")), QStringLiteral("G3"));
    QCOMPARE(rows.text(QStringLiteral("ColorName")), QStringLiteral("Non-Color"));
    QCOMPARE(rows.text(QStringLiteral("ColorCode")), QStringLiteral("00"));
    QCOMPARE(rows.text(QStringLiteral("SizeNo")), QStringLiteral("001"));
    rows.setValue(QStringLiteral("BarCode"), QStringLiteral("BELT-1"));
    window->tvxAction().bOtherA->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Saving the data has succeeded!"));
    // The test never sets BarNo, so the 1 is given out by the save.
    QCOMPARE(texts(QStringLiteral("SELECT BarCode || ' ' || GoodsNo || ' ' || CAST(BarNo AS VARCHAR(10)) FROM JBClothBarcode")),
             QStringList{"BELT-1 G3 1"});
    // The window opened with 20 rows and has 50 after a successful save, so row positions from
    // before the save no longer mean anything. The next step types its goods afresh into row 1.
    QCOMPARE(rows.rowCount(), 50);

    // The same barcode again, in other letters, is refused and nothing is written.
    rows.setCurrentRow(1);
    rows.setValue(QStringLiteral("GoodsCode"), QStringLiteral("C300"));
    rows.setValue(QStringLiteral("BarCode"), QStringLiteral("belt-1"));
    window->tvxAction().bOtherA->trigger();
    QCOMPARE(m_book.messages().lastTitle(), QStringLiteral("Error"));
    // Only the end of the message is compared. It must carry the rule's own text for the barcode
    // as typed, "belt-1", and not for the stored "BELT-1".
    QVERIFY2(m_book.messages().lastText().endsWith(QStringLiteral("]Fialed Reason:") + masterdata::DuplicateBarcodeText(QStringLiteral("belt-1"))),
             qPrintable(m_book.messages().lastText()));
    // The one row left is BELT-1 from the first save.
    QCOMPARE(texts(QStringLiteral("SELECT COUNT(*) FROM JBClothBarcode")), QStringList{"1"});

    // A row without barcode stops the save before anything is written.
    rows.setCurrentRow(1);
    // The refused save left the row in place, so it still names C300 and only its barcode has to
    // be emptied. The message then names the goods by its code.
    rows.setValue(QStringLiteral("BarCode"), QString());
    window->tvxAction().bOtherA->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("C300 barcode  is empty!"));
}

void tst_GoodsCodeWindows::barcodeWindowTakesSeveralPickedGoodsAndTheirColours()
{
    // The picker reports goods by their numbers, so these goods have numeric ones.
    QVERIFY(db().executeScript(QStringLiteral(
                                   "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CSOptions, CGroupNo, SGroupNo, StopFlag) "
                                   "VALUES ('7002', 'P700', 'Cap', 0, '001', '001', 0), "
                                   "('7003', 'P701', 'Glove', 1, 'C1', '001', 0)"))
                .ok());
    auto window = test::openModuleWindow<masterdata::TfrmSetBarCode>(QStringLiteral("TfrmSetBarCode"));
    QVERIFY(window);
    db::DataSet &rows = window->dtsReport();
    QStringList colourDialogs;
    // The picker opens from within the setValue call below and has closed again when that call
    // returns. Its handler has to be armed before the code is typed.
    test::whenModal<masterdata::TfrmSelectGoods>([&colourDialogs](masterdata::TfrmSelectGoods *p) {
        const QStringList codes = test::columnTexts(p->dtsSelect(), QStringLiteral("GoodsCode"));
        for (const char *code : {"P700", "P701"}) {
            const int row = codes.indexOf(QLatin1String(code));
            QVERIFY(row >= 0);
            // Select without Clear adds to the marks already set, so both goods stay marked when
            // the button is clicked.
            p->dbgSelect()->view()->selectionModel()->select(p->dbgSelect()->view()->model()->index(row, 0),
                                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // The colour dialog follows from the click on the select button, so its handler is armed
        // inside the picker's handler and ahead of that click.
        test::whenModal<masterdata::TfrmSelectColorSize>([&colourDialogs](masterdata::TfrmSelectColorSize *d) {
            colourDialogs << d->windowTitle();
            QVERIFY(d->dbgColorSize()->dataSet()->locate(QStringLiteral("ColorSizeName"), QStringLiteral("Blue")));
            // The signal is emitted directly in place of a double click with the mouse, for the
            // row that locate() has just made current.
            emit d->dbgColorSize()->rowDoubleClicked(d->dbgColorSize()->dataSet()->currentRow());
        });
        p->findChild<QPushButton *>(QStringLiteral("suibtSelect"))->click();
    });
    rows.setCurrentRow(0);
    // P7 is only the beginning of both codes, so it brings up the picker instead of filling the
    // row.
    rows.setValue(QStringLiteral("GoodsCode"), QStringLiteral("P7"));
    // A single title shows that the Cap took its colour without a question.
    QCOMPARE(colourDialogs, QStringList{QStringLiteral("选颜色［Glove］")});
    // The first goods goes into the row that was typed in and the second into the row below it,
    // which also ends up as the current row.
    QCOMPARE(rows.value(0, QStringLiteral("GoodsCode")).toString(), QStringLiteral("P700"));
    QCOMPARE(rows.value(0, QStringLiteral("ColorName")).toString(), QStringLiteral("Non-Color"));
    QCOMPARE(rows.value(1, QStringLiteral("GoodsCode")).toString(), QStringLiteral("P701"));
    // Number and code of a colour are different columns: Blue has the number 003 but the code 02.
    QCOMPARE(rows.value(1, QStringLiteral("ColorNo")).toString(), QStringLiteral("003"));
    QCOMPARE(rows.value(1, QStringLiteral("ColorCode")).toString(), QStringLiteral("02"));
    QCOMPARE(rows.currentRow(), 1);
    QVERIFY2(m_book.messages().messages.isEmpty(), qPrintable(m_book.messages().lastText()));
    QVERIFY(db().executeScript(QStringLiteral("DELETE FROM JBGoods WHERE GoodsNo IN ('7002', '7003')")).ok());
}

void tst_GoodsCodeWindows::barcodeWindowImportsAWorksheet()
{
    // The worksheet is built from a data set with five text columns and written by the program's
    // own export, so no sample file has to be kept with the tests.
    QList<db::FieldInfo> fields;
    for (const char *name : {"Code", "Name", "Color", "Size", "BarCode"})
        fields.append({QLatin1String(name), QMetaType::QString, {}, {}, false});
    db::DataSet sheet(fields);
    sheet.appendLoadedRow({"A100", "Runner", "Blue", "40", "RUN-B40"});
    // The two rows differ only in colour and barcode. The Black one is expected to be missing from
    // both the grid and the table afterwards.
    sheet.appendLoadedRow({"A100", "Runner", "Black", "40", "RUN-K40"});
    const QString file = m_dir.filePath(QStringLiteral("codes.xls"));
    QVERIFY(frame::SaveDataSetAsXls(file, true, sheet).ok());

    auto window = test::openModuleWindow<masterdata::TfrmSetBarCode>(QStringLiteral("TfrmSetBarCode"));
    QVERIFY(window);
    answerFileDialog(window->dlgImport(), file);
    window->tvxAction().bOtherC->trigger();
    QCOMPARE(test::columnTexts(window->dtsReport(), QStringLiteral("BarCode")), QStringList{"RUN-B40"});
    // The import only fills the grid, and the save is a step of its own. The sheet's names are
    // stored as numbers: Blue becomes 003 and size 40 becomes 003 as well.
    window->tvxAction().bOtherA->trigger();
    QCOMPARE(texts(QStringLiteral("SELECT BarCode || ' ' || ColorNo || ' ' || SizeNo FROM JBClothBarcode")),
             QStringList{"RUN-B40 003 003"});
}

void tst_GoodsCodeWindows::labelWindowWritesALinePerLabel()
{
    // Gives G1 four barcodes, two colours by two sizes: A1000138, A1000140, A1000238 and A1000240.
    // Each is the goods code, then 01 or 02 for the colour, then 38 or 40 for the size.
    QVERIFY(masterdata::GenerateGoodsBarcodes(db(), {"G1", "A100", "A100", "C1", "S1", 3, 1}).ok());
    auto window = std::make_unique<masterdata::TfrmPrintBarcode>();
    // The goods is set before the window is shown, and the list is already filled right after
    // show().
    window->strGoodsNo = QStringLiteral("G1");
    window->show();
    db::DataSet &list = window->dtsList();
    QCOMPARE(list.rowCount(), 4);
    list.setCurrentRow(0);
    // Row 0 asks for three labels, rows 1 and 2 keep their one each, and row 3 is deleted. That
    // makes 3 + 1 + 1 = 5 labels.
    list.setValue(QStringLiteral("Num"), 3);
    list.setCurrentRow(3);
    window->DeleteRow();

    QTemporaryDir folder;
    // The name "labels" only serves to choose the folder; the text is written to BarCode.txt
    // inside it.
    answerFileDialog(window->sdgText(), folder.filePath(QStringLiteral("labels")));
    window->ExportText();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Total:(5) bar code data!"));
    QFile barcodes(folder.filePath(QStringLiteral("BarCode.txt")));
    QVERIFY(barcodes.open(QIODevice::ReadOnly));
    // A barcode is repeated once per label, and each line ends in CR LF, the last one included.
    // Reading the raw bytes keeps the line ends visible to the comparison.
    QCOMPARE(barcodes.readAll(), QByteArray("A1000138\r\nA1000138\r\nA1000138\r\nA1000140\r\nA1000238\r\n"));
    QCOMPARE(window->PrintData().rowCount(), 5);
}

void tst_GoodsCodeWindows::labelsPrintThroughTheModulesTemplateSortedByBarcode()
{
    QVERIFY(masterdata::GenerateGoodsBarcodes(db(), {"G1", "A100", "A100", "C1", "S1", 3, 1}).ok());
    // The template is stored before the window is created. ModuleNo ties it to the label window,
    // and the returned ReportNo is needed later to find its menu entry.
    auto id = db().query(QStringLiteral("INSERT INTO XTReport (ReportName, ModuleNo, Report, IsDefault) "
                                        "VALUES ('Labels', 'frmPrintBarcode', :r, 0) RETURNING ReportNo"),
                         {{"r", labelTemplate()}});
    QVERIFY2(id, qPrintable(id.error()));
    // With this flag on, printing ends in a preview dialog, where the handler below can read the
    // prepared pages.
    frame::context().PrintPrivew = true;
    auto window = std::make_unique<masterdata::TfrmPrintBarcode>();
    window->strGoodsNo = QStringLiteral("G1");
    window->show();
    db::DataSet &list = window->dtsList();
    list.setCurrentRow(2);
    // The label counts become 1, 0, 2 and 1. A1000140 must vanish altogether and A1000238 must
    // appear twice.
    list.setValue(QStringLiteral("Num"), 2);
    list.setCurrentRow(1);
    list.setValue(QStringLiteral("Num"), 0);

    QStringList printed;
    // The handler gathers the text of each item on each page. It accepts the dialog even if no
    // preview is found in it, so the test then fails on an empty list instead of waiting for an
    // operator.
    test::whenModal<QDialog>([&](QDialog *d) {
        if (auto *preview = d->findChild<report::ReportPreview *>())
            for (int page = 0; page < preview->report().pageCount(); ++page)
                for (const report::PreparedItem &item : preview->report().items(page))
                    printed << item.text;
        d->accept();
    });
    // The menu entry is found by its object name, Pm followed by the report number.
    QAction *item = window->suiPrintMenu()->findChild<QAction *>(QStringLiteral("Pm%1").arg(id->valueAt(0, 0).toInt()));
    QVERIFY(item);
    item->trigger();
    QCOMPARE(printed, (QStringList{"A1000138", "A1000238", "A1000238", "A1000240"}));
    QVERIFY(m_book.messages().messages.isEmpty());
}

void tst_GoodsCodeWindows::labelWindowTakesGoodsByCodeOrFromThePicker()
{
    // The picker reports goods by their number, so this goods has a numeric one.
    QVERIFY(db().executeScript(QStringLiteral(
                                   "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, BarCode, BarcodeType, CSOptions, "
                                   "CGroupNo, SGroupNo) VALUES ('7001', 'E500', 'Gloves', 'E500', 1, 1, 'C1', '001')"))
                .ok());
    QVERIFY(masterdata::GenerateGoodsBarcodes(db(), {"G1", "A100", "A100", "C1", "S1", 3, 1}).ok());
    // The second goods uses size group 001, so its two colours by one size give two barcodes
    // besides the four of A100.
    QVERIFY(masterdata::GenerateGoodsBarcodes(db(), {"7001", "E500", "E500", "C1", "001", 1, 1}).ok());
    auto window = std::make_unique<masterdata::TfrmPrintBarcode>();
    window->show();

    // The code is typed in small letters and still finds A100 when Return is pressed.
    QTest::keyClicks(window->edtGoods(), QStringLiteral("a100"));
    QTest::keyClick(window->edtGoods(), Qt::Key_Return);
    QCOMPARE(window->dtsList().rowCount(), 4);

    window->edtGoods()->clear();
    // A failing QVERIFY inside the handler leaves only the handler. The flag is set as its last
    // step, so checking it afterwards shows that the whole selection took place.
    bool picked = false;
    test::whenModal<masterdata::TfrmSelectGoods>([&picked](masterdata::TfrmSelectGoods *p) {
        const int row = test::columnTexts(p->dtsSelect(), QStringLiteral("GoodsCode")).indexOf(QStringLiteral("E500"));
        QVERIFY(row >= 0);
        p->dbgSelect()->view()->selectionModel()->select(p->dbgSelect()->view()->model()->index(row, 0),
                                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        p->findChild<QPushButton *>(QStringLiteral("suibtSelect"))->click();
        picked = true;
    });
    window->findChild<QPushButton *>(QStringLiteral("suiButton4"))->click();
    QVERIFY(picked);
    // Picked goods are added to the list and do not replace it: 4 + 2 = 6.
    QCOMPARE(window->dtsList().rowCount(), 6);
    QVERIFY2(m_book.messages().messages.isEmpty(), qPrintable(m_book.messages().lastText()));
    QVERIFY(db().executeScript(QStringLiteral("DELETE FROM JBClothBarcode; DELETE FROM JBGoods WHERE GoodsNo = '7001'")).ok());
}

void tst_GoodsCodeWindows::photoWindowListsEveryGoodsColourAndStoresAPicture()
{
    auto window = test::openModuleWindow<masterdata::TfrmGoodsPhoto>(QStringLiteral("TfrmGoodsPhoto"));
    QVERIFY(window);
    db::DataSet &rows = window->dtsReport();
    QCOMPARE(rows.rowCount(), 6);
    QVERIFY(rows.locate(QStringLiteral("ColorName"), QStringLiteral("Blue")));
    // Lets whatever the row change has queued run before a picture is added, so that it cannot
    // arrive later and disturb the box.
    QCoreApplication::processEvents();
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString bitmap = m_dir.filePath(QStringLiteral("blue.bmp"));
    QVERIFY(image.save(bitmap, "BMP"));
    // The file dialog opens inside Add(), so the answer is armed first.
    answerFileDialog(window->photoBox()->dlgOpen(), bitmap);
    window->photoBox()->Add();
    // The picture must be stored under the goods of the located row and under 003, the number of
    // Blue.
    QCOMPARE(texts(QStringLiteral("SELECT GoodsNo || ' ' || ColorNo FROM JBGoodsPhoto WHERE Picture IS NOT NULL")),
             QStringList{rows.text(QStringLiteral("GoodsNo")) + QStringLiteral(" 003")});
    QVERIFY(!window->photoBox()->imgPhoto()->pixmap().isNull());
}

void tst_GoodsCodeWindows::currentStockColumnsFollowTheGoodsCode()
{
    // The two goods hold stock in different sizes, 002 and 004, so filtering down to one of them
    // can change which columns are needed.
    QVERIFY(db().executeScript(QStringLiteral("INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES "
                                              "('W1', 'G1', '002', '002', 5), ('W1', 'G4', '001', '004', 3)"))
                .ok());
    auto window = test::openModuleWindow<masterdata::TfrmQryCKCurrStoreCS>(QStringLiteral("TfrmQryCKCurrStoreCS"));
    QVERIFY(window);
    QCOMPARE(window->dtsReport().rowCount(), 2);
    QCOMPARE(window->dtsReport().fieldCount(), 12);

    QTest::keyClicks(window->findChild<QLineEdit *>(QStringLiteral("edtGoodsCode")), QStringLiteral("D4"));
    window->tvxAction().bQuery->trigger();
    const db::DataSet &rows = window->dtsReport();
    // The code D4 leaves only the row with 3 pieces. The fields shrink from 12 to 9, and the
    // column at index 7 carries a size, 36, as its heading.
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.fieldCount(), 9);
    QCOMPARE(rows.field(7).label(), QStringLiteral("36"));
    QCOMPARE(rows.value(0, QStringLiteral("Total")).toDouble(), 3.0);
    QVERIFY(!window->lblExplain()->text().isEmpty());
    QCOMPARE(window->dbgReport()->frozenColumns(), 5);
}

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(tst_GoodsCodeWindows)
#include "tst_goodscodewindows_db.moc"
