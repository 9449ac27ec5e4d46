/*
 * Drives the report designer window the way a user does, with mouse, keys and actions, and checks
 * the result in its document. A fresh window holding one data band is built before each test and
 * thrown away after it. Input goes to the canvas in page coordinates turned into pixels, and the
 * document is then compared with exact numbers. Saving is checked against a handler that records
 * what it receives, and message boxes are answered by a helper that has to be armed before the
 * step that opens them.
 */
#include "platform/report/widgets/designer/BandPanel.h"
#include "platform/report/widgets/designer/DesignCanvas.h"
#include "platform/report/widgets/designer/ObjectPanel.h"
#include "platform/report/widgets/designer/ReportDesigner.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace tvx;
using namespace tvx::report;

namespace {

// Answers the next message box with `button` and keeps its text.
void answerMessageBox(QString *text, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    // Call this before the step that opens the box, because a modal box holds up the caller until
    // it is answered. `text` must live until then, and the box must have the given button, as
    // `button()` returns null otherwise. The text is copied before the click, which ends the box.
    test::whenModal<QMessageBox>([text, button](QMessageBox *box) {
        *text = box->text();
        box->button(button)->click();
    });
}

// The starting template: a single empty band with index 0 and height 20, bound to no data set. The
// mouse test takes its drag positions from that height.
ReportTemplate oneDataBand()
{
    ReportTemplate t;
    ReportBand b;
    b.kind = BandKind::MasterData;
    b.name = "MasterData1";
    b.height = 20;
    t.bands << b;
    return t;
}

} // namespace

class tst_ReportDesigner : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void placesMovesAndSizesWithTheMouse();
    void editsTextAndBindsTheDataBand();
    void savesToTheHandlerAndToFiles();
    void refusesAForeignFile();

private:
    // Turns page coordinates into canvas pixels, so the tests do not depend on the zoom or
    // resolution. The result is rounded to whole pixels; the expected values hold because
    // positions snap to the grid.
    QPoint at(double x, double y) const { return m_designer->canvas()->toPixels({x, y}).toPoint(); }

    std::unique_ptr<ReportDesigner> m_designer;
};

// Qt Test runs this before each test function. Data sources and variables are set here because the
// data list and the band panel offer them. Waiting for the window to be exposed matters because
// mouse input and keyboard focus need a window on screen.
void tst_ReportDesigner::init()
{
    m_designer = std::make_unique<ReportDesigner>();
    m_designer->setReport(oneDataBand());
    m_designer->setDataSources({{"frDBDataSet1", {"SupplierCode", "SupplierName"}}});
    m_designer->setVariables({"操作员"});
    m_designer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_designer.get()));
}

void tst_ReportDesigner::cleanup()
{
    // Changes left over from a test would be a reason to ask about saving, and no one is there to
    // answer. The flag is cleared while the designer still exists.
    m_designer->document().setModified(false);
    m_designer.reset();
}

void tst_ReportDesigner::placesMovesAndSizesWithTheMouse()
{
    DesignCanvas *canvas = m_designer->canvas();
    DesignDocument &doc = m_designer->document();
    const double top = doc.bandTop(0);  // the band's area below its title

    // The insert tool works once: after the click that places an object it is off again and its
    // action is unchecked. The click at 20.2 and 3.1 lands on the grid at 20 and 3, and the new
    // text object gets a size of 40 by 6.
    m_designer->action("actInsertText")->trigger();
    QCOMPARE(canvas->insertTool(), ObjectKind::Text);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at(20.2, top + 3.1));
    QVERIFY(!canvas->insertTool());
    QVERIFY(!m_designer->action("actInsertText")->isChecked());
    QCOMPARE(doc.report().bands[0].objects.size(), 1);
    QCOMPARE(doc.object(0, 0)->rect, QRectF(20, 3, 40, 6));  // on the grid
    // The new object is selected at once, which the key presses further down build on.
    QCOMPARE(doc.currentObject(), 0);

    // drag by the middle: moves, keeping the grab point
    QTest::mousePress(canvas, Qt::LeftButton, {}, at(30, top + 5));
    QTest::mouseMove(canvas, at(45, top + 9));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(45, top + 9));
    // The drag went from (30, 5) to (45, 9), a shift of 15 and 4, so the corner moves from (20, 3)
    // to (35, 7) and the size stays.
    QCOMPARE(doc.object(0, 0)->rect, QRectF(35, 7, 40, 6));

    // drag by the lower right corner: sizes
    QTest::mousePress(canvas, Qt::LeftButton, {}, at(75, top + 13));
    QTest::mouseMove(canvas, at(95, top + 15));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(95, top + 15));
    // The press at (75, 13) is exactly the corner: 35 + 40 and 7 + 6. Dragging it by 20 and 2
    // turns 40 by 6 into 60 by 8.
    QCOMPARE(doc.object(0, 0)->rect, QRectF(35, 7, 60, 8));

    // the keys move and size by a grid step
    QTest::keyClick(canvas, Qt::Key_Left);
    QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
    // Left alone moves x from 35 to 34.5; Down with Shift changes the height from 8 to 8.5. One
    // grid step is thus 0.5.
    QCOMPARE(doc.object(0, 0)->rect, QRectF(34.5, 7, 60, 8.5));

    // the band's lower edge sets its height, never above its lowest object
    QTest::mousePress(canvas, Qt::LeftButton, {}, at(150, top + 20));
    QTest::mouseMove(canvas, at(150, top + 30));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(150, top + 30));
    QCOMPARE(doc.band(0)->height, 30.0);
    QTest::mousePress(canvas, Qt::LeftButton, {}, at(150, top + 30));
    QTest::mouseMove(canvas, at(150, top + 2));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(150, top + 2));
    // The object ends at 7 + 8.5 = 15.5, so the band stops there although the mouse went up to 2.
    // The drags run at x = 150, clear of the object, which ends at 94.5.
    QCOMPARE(doc.band(0)->height, 15.5);

    // Delete removes the selected object
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at(40, top + 10));
    QTest::keyClick(canvas, Qt::Key_Delete);
    QVERIFY(doc.report().bands[0].objects.isEmpty());
    // The trailing star in the title marks unsaved changes.
    QVERIFY(m_designer->windowTitle().endsWith(" *"));
}

void tst_ReportDesigner::editsTextAndBindsTheDataBand()
{
    DesignDocument &doc = m_designer->document();
    // The object is put straight into the document, not through the canvas, so the canvas is
    // refreshed before it gets the click.
    doc.addObject(0, ObjectKind::Text, {0, 0});
    m_designer->canvas()->refresh();
    QTest::mouseDClick(m_designer->canvas(), Qt::LeftButton, {}, at(10, doc.bandTop(0) + 3));
    QPlainTextEdit *text = m_designer->objectPanel()->textEdit();
    // A double click on an object moves the focus to the text box, so typing can start at once.
    QVERIFY(text->hasFocus());
    QTest::keyClicks(text, "Code: ");
    // Typed text reaches the document without a separate confirmation.
    QCOMPARE(doc.object(0, 0)->text, "Code: ");

    // a double click in the data list puts the reference at the cursor
    auto *tree = m_designer->findChild<QTreeWidget *>("treData");
    QTreeWidgetItem *field = tree->topLevelItem(0)->child(0);
    // Emitting the signal directly avoids having to expand the tree and aim at a row. Top-level
    // item 0 holds the data set with its fields, item 1 the variables.
    emit tree->itemDoubleClicked(field, 0);
    QTreeWidgetItem *variable = tree->topLevelItem(1)->child(0);
    QTest::keyClicks(text, " by ");
    emit tree->itemDoubleClicked(variable, 0);
    // A field is inserted as [set."field"] and a variable as [name]. The typed " by " lands
    // between them, which shows that the cursor ends up behind an inserted reference.
    QCOMPARE(doc.object(0, 0)->text, "Code: [frDBDataSet1.\"SupplierCode\"] by [操作员]");

    // selecting the band shows its panel; its data set is one of the window's
    QTest::mouseClick(m_designer->canvas(), Qt::LeftButton, {}, at(150, doc.bandTop(0) - 2));
    // The click 2 above the band's top hits its title strip; -1 means that no object is selected.
    QCOMPARE(doc.currentObject(), -1);
    QComboBox *dataSets = m_designer->bandPanel()->dataSetBox();
    QVERIFY(dataSets->isVisibleTo(m_designer.get()));
    // The data set sits at index 1, since another entry comes first in the box.
    QCOMPARE(dataSets->findText("frDBDataSet1"), 1);
    dataSets->setCurrentIndex(1);
    QCOMPARE(doc.band(0)->dataSet, "frDBDataSet1");
    // Binding the band must leave its objects alone.
    QCOMPARE(doc.band(0)->objects.size(), 1);
}

void tst_ReportDesigner::savesToTheHandlerAndToFiles()
{
    QList<ReportTemplate> stored;
    // Records each template it is given and succeeds on the first call only. A refused template is
    // recorded too, so `stored` counts calls and not successful saves.
    m_designer->setSaveHandler([&stored](const ReportTemplate &t) {
        stored << t;
        return stored.size() == 1 ? Status() : Status::failure("The database is read-only.");
    });
    m_designer->document().addObject(0, ObjectKind::Barcode, {0, 0});
    QVERIFY(m_designer->save());
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0], m_designer->report());
    QVERIFY(!m_designer->document().isModified());

    // a failing save keeps the changes and tells why
    m_designer->document().addObject(0, ObjectKind::Frame, {0, 0});
    QString told;
    answerMessageBox(&told);
    QVERIFY(!m_designer->save());
    QCOMPARE(told, "The database is read-only.");
    QVERIFY(m_designer->document().isModified());

    // a file copy does not count as saved where the template belongs
    QTemporaryDir dir;
    QVERIFY(m_designer->saveToFile(dir.filePath("copy")));
    // The name was given without an extension; saving adds ".frf".
    QVERIFY(QFile::exists(dir.filePath("copy.frf")));
    QVERIFY(m_designer->document().isModified());
    const ReportTemplate saved = m_designer->report();
    // Going back to the starting template first makes sure that the content compared below comes
    // from the file.
    m_designer->setReport(oneDataBand());
    QVERIFY(m_designer->openFile(dir.filePath("copy.frf")));
    QCOMPARE(m_designer->report(), saved);

    // closing with changes asks; "No" drops them
    answerMessageBox(&told, QMessageBox::No);
    m_designer->action("actClose")->trigger();
    QCOMPARE(told, "Save the changes to the template?");
    QVERIFY(!m_designer->isVisible());
    // Still two, from the good and the failed save: answering "No" closes the window without
    // calling the handler again.
    QCOMPARE(stored.size(), 2);
}

void tst_ReportDesigner::refusesAForeignFile()
{
    QTemporaryDir dir;
    QFile foreign(dir.filePath("label.frf"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    // The length is given because the data holds a zero byte, at which a plain C string would end
    // after four bytes. The 22 counts 21 bytes and the closing null.
    foreign.write(QByteArray("FRF\x02\x00\x10\xff binary report", 22));
    foreign.close();
    // Gives the document content of its own, so the final comparison shows that a refused file
    // leaves the open template untouched.
    m_designer->document().addObject(0, ObjectKind::Text, {0, 0});
    const ReportTemplate before = m_designer->report();
    QString told;
    answerMessageBox(&told);
    QVERIFY(!m_designer->openFile(foreign.fileName()));
    // The message names the file without its folder, followed by the reason.
    QCOMPARE(told, "\"label.frf\": This is not a print template of this program.");
    QCOMPARE(m_designer->report(), before);
}

QTEST_MAIN(tst_ReportDesigner)
#include "tst_reportdesigner.moc"
