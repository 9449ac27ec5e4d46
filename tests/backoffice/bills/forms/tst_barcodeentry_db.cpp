/*
 * Scans barcodes into a goods bill in three ways: through the panel of the bill window, through
 * the quick scan dialog and from a text file. The results are read back from the bill's line and
 * colour-size data sets and from the recorded messages. One book serves the whole class, while
 * init() reloads the barcodes for each test. Handlers for modal dialogs are set up before the
 * click or trigger that opens the dialog, because that call returns only after the dialog has
 * closed.
 */
#include "backoffice/bills/forms/barcodes/BarcodeLineEntry.h"
#include "backoffice/bills/forms/barcodes/TfrmQucikScan.h"
#include "backoffice/bills/rules/barcodes/BarcodeLookup.h"
#include "platform/grid/DataGrid.h"

#include "support/BookSession.h"
#include "support/GoodsBillFixture.h"
#include "support/GoodsBillWindow.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace tvx;
using test::TfrmTestGoodsBill;
namespace gb = test::goodsbill;

namespace {

// CUP stands for goods GB1 without a varying colour or size. The two shirt codes share goods GB2
// and size GBS1 and differ in colour, so they can meet in one bill line.
const char *const Barcodes =
    "DELETE FROM JBClothBarcode;"
    "INSERT INTO JBClothBarcode (BarCode, GoodsNo, ColorNo, SizeNo) VALUES "
    " ('CUP', 'GB1', '001', '001'), ('SHIRT-RS', 'GB2', 'GBC1', 'GBS1'), ('SHIRT-BS', 'GB2', 'GBC2', 'GBS1')";

// Types the path into the file name box and accepts, as the operator does.
void chooseFile(QFileDialog *dialog, const QString &path)
{
    // The lookup relies on the object name inside Qt's own file dialog; a native dialog has no
    // such child.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
    // accept() is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
}

// The amount is set directly, while the code is typed and ended with Enter, as a scanner sends it.
// The amount must be in place before Enter, which triggers the lookup.
void scan(QLineEdit *qty, QLineEdit *barcode, const QString &amount, const QString &code)
{
    qty->setText(amount);
    barcode->setFocus();
    QTest::keyClicks(barcode, code);
    QTest::keyClick(barcode, Qt::Key_Return);
}

} // namespace

class tst_BarcodeEntry : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("barcodewin"), gb::SeedScript());
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
    }
    void init()
    {
        const Status started = test::startGoodsBillTest(m_book, QString::fromLatin1(Barcodes));
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { test::endGoodsBillTest(m_book); }
    void cleanupTestCase() { m_book.close(); }

    void panelScansIntoTheBillBeingWritten();
    void quickScanHandsItsTotalsToTheBill();
    void barcodeTextFileIsImportedWithItsBadLinesNamed();

private:
    // Shows a bill window and, unless `add` is false, starts a new bill in it; with false the
    // window stays in browsing state. The caller owns the window.
    std::unique_ptr<TfrmTestGoodsBill> newBill(bool add = true)
    {
        auto w = std::make_unique<TfrmTestGoodsBill>();
        w->show();
        w->activateWindow();
        // QVERIFY returns without a value and cannot be used in a function that returns one, hence
        // the warning.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the bill window did not become active");
        if (add)
            w->tvxAction().bAdd->trigger();
        return w;
    }
    static double quantity(const db::DataSet &rows, int row) { return rows.value(row, QStringLiteral("Quantity")).toDouble(); }

    test::BookSession m_book;
};

void tst_BarcodeEntry::panelScansIntoTheBillBeingWritten()
{
    // No bill has been started in this window, so the scan must be refused with a message.
    auto browsing = newBill(false);
    bills::BarcodeLineEntry &idle = browsing->barcodes();
    scan(idle.suiEdtBarcodeQty(), idle.suiEdtBarcode(), QStringLiteral("1"), QStringLiteral("CUP"));
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The bill is not in editor state ! The goods can not be imported!"));
    browsing.reset();

    auto w = newBill();
    bills::BarcodeLineEntry &panel = w->barcodes();
    QVERIFY(panel.pnlBarcodeInput()->isVisible());
    QVERIFY(panel.btAA()->isVisible());
    const db::DataSet &lines = w->bill().lines;
    scan(panel.suiEdtBarcodeQty(), panel.suiEdtBarcode(), QStringLiteral("2"), QStringLiteral("SHIRT-RS"));
    scan(panel.suiEdtBarcodeQty(), panel.suiEdtBarcode(), QStringLiteral("1"), QStringLiteral("SHIRT-BS"));
    QCOMPARE(lines.value(0, QStringLiteral("GoodsNo")).toString(), gb::ColorSizeGoods);
    // Both scans add up in one line, 2 + 1 = 3, and the two colours are kept apart as two
    // colour-size rows.
    QCOMPARE(quantity(lines, 0), 3.0);
    QCOMPARE(w->bill().colorSizes.rowCount(), 2);
    QCOMPARE(panel.suiEdtBarcode()->text(), QString());

    scan(panel.suiEdtBarcodeQty(), panel.suiEdtBarcode(), QStringLiteral("1"), QStringLiteral("NOSUCH"));
    QCOMPARE(m_book.messages().lastText(), QString::fromLatin1(bills::BarcodeNotFoundText));
    QCOMPARE(m_book.messages().lastTitle(), QStringLiteral("Hint"));
    // The box is emptied all the same.
    QCOMPARE(panel.suiEdtBarcode()->text(), QString());

    // The quantity box takes digits and points only.
    panel.suiEdtBarcodeQty()->clear();
    // The letter is dropped while the other keys pass, so "1a.5" leaves "1.5".
    QTest::keyClicks(panel.suiEdtBarcodeQty(), QStringLiteral("1a.5"));
    QCOMPARE(panel.suiEdtBarcodeQty()->text(), QStringLiteral("1.5"));

    panel.N18()->trigger();
    QVERIFY(!panel.pnlBarcodeInput()->isVisible());
}

void tst_BarcodeEntry::quickScanHandsItsTotalsToTheBill()
{
    auto w = newBill();
    // A failing QCOMPARE inside the lambda leaves only the lambda. The flag is set after the last
    // check, so the test itself notices when one was not reached.
    bool listed = false;
    const auto scanned = test::whenModal<bills::TfrmQucikScan>([&](bills::TfrmQucikScan *dialog) {
        for (const char *amount : {"1", "1", "2"})
            scan(dialog->suiEdtBarcodeQty(), dialog->suiEdtBarcode(), QString::fromLatin1(amount), QStringLiteral("CUP"));
        // The unknown code must add nothing: three rows stay, and the footer stays at 1 + 1 + 2 =
        // 4.
        scan(dialog->suiEdtBarcodeQty(), dialog->suiEdtBarcode(), QStringLiteral("1"), QStringLiteral("NOSUCH"));
        QCOMPARE(m_book.messages().lastText(), QStringLiteral("没有找到该条形码！"));
        QCOMPARE(dialog->dtsBarCode().rowCount(), 3);
        QCOMPARE(dialog->findChild<grid::DataGrid *>(QStringLiteral("dbgReport"))->footerValue(QStringLiteral("Quanity")).toDouble(), 4.0);
        listed = true;
        dialog->findChild<QPushButton *>(QStringLiteral("suiButton1"))->click();
    });
    w->findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
    QVERIFY(scanned.ran() && listed);
    const db::DataSet &lines = w->bill().lines;
    QCOMPARE(lines.value(0, QStringLiteral("GoodsNo")).toString(), gb::PlainGoods);
    // Three scans of the same code reach the bill as one line with their sum.
    QCOMPARE(quantity(lines, 0), 4.0);
}

void tst_BarcodeEntry::barcodeTextFileIsImportedWithItsBadLinesNamed()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("codes.txt"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("CUP,12\r\nCUP,\r\nSHIRT-RS 3\r\nSHIRT-RS,3\r\n");
    file.close();
    auto w = newBill();
    // Has to be in place before the trigger, which blocks while the file dialog is open.
    const auto chosen = test::whenModal<QFileDialog>([&](QFileDialog *dialog) { chooseFile(dialog, name); });
    w->barcodes().InputBarCode1()->trigger();
    QVERIFY(chosen.ran());
    const db::DataSet &lines = w->bill().lines;
    QCOMPARE(quantity(lines, 0), 12.0);
    QCOMPARE(quantity(lines, 1), 3.0);
    QCOMPARE(m_book.messages().lastText(),
             QStringLiteral("imported failed:\nLine 3: no \",\" between barcode and quantity."));
}

QTEST_MAIN(tst_BarcodeEntry)
#include "tst_barcodeentry_db.moc"
