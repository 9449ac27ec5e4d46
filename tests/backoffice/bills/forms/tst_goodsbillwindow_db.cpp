/*
 * Exercises the common behaviour of a goods bill window: saving and reopening, browsing, sorting,
 * searching, auditing, reversing, closing and printing. Most tests start from a stored bill with
 * two lines, the second split into colour and size rows, which helpers enter, save and load again.
 * Questions and dialogs are answered by presets or by handlers set up before the action that opens
 * them. The printing tests store a report template, run it from the window's print menu and read
 * the texts back from the preview.
 */
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/pick/PartyPickers.h"
#include "backoffice/masterdata/forms/pick/TfrmSelectStore.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/widgets/ReportPreview.h"

#include "support/BookSession.h"
#include "support/GoodsBillFixture.h"
#include "support/GoodsBillWindow.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QDialog>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace tvx;
using test::TfrmTestGoodsBill;
namespace gb = test::goodsbill;

class tst_GoodsBillWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("goodsbillwin"), gb::SeedScript());
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        // Add opens the warehouse picker when the default warehouse is stopped, so the pickers
        // must be registered before the tests.
        masterdata::registerPartyPickers();
    }
    void init()
    {
        // Puts every warehouse back in use before each test, because one test stops them all and
        // the others need the default one.
        const Status started = test::startGoodsBillTest(m_book, QStringLiteral("UPDATE JBStore SET StopFlag = 0"));
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { test::endGoodsBillTest(m_book); }
    void cleanupTestCase() { m_book.close(); }

    void newBillWithColorSizeRowsIsSavedAndReopened();
    void stoppedDefaultWarehouseOpensItsPicker();
    void taggedHeaderEditorsAskForTheirPicker();
    void editStateFollowsTheWindow();
    void goodsSearchMovesToExactMatchesOnly();
    void titleSortingOnlyWhileBrowsing();
    void doubleClickWhileBrowsingKeepsThePickerColumns();
    void stampsAndActionsFollowAuditAndReversal();
    void closingAsksOnlyWhileWriting();
    void printedLinesFollowTheTemplatesSortAndSpellAmounts();
    void costsPrintMaskedWithoutTheCostRight();

private:
    // Only shows the window; unlike windowWithSavedBill it starts no bill, so the caller decides
    // when Add runs.
    std::unique_ptr<TfrmTestGoodsBill> openWindow()
    {
        auto w = std::make_unique<TfrmTestGoodsBill>();
        w->show();
        return w;
    }

    // A stored bill shown in a new window: line 1 the plain goods, line 2 the goods in
    // colours and sizes with two colour/size rows.
    std::unique_ptr<TfrmTestGoodsBill> windowWithSavedBill();
    // Returns the number of the new template, or -1 if it could not be stored.
    int storeLinesTemplate();
    bool fillTwoLines(TfrmTestGoodsBill &w);
    void clickTitle(TfrmTestGoodsBill &w, const QString &field);
    QModelIndex cell(TfrmTestGoodsBill &w, int row, const QString &field);

    test::BookSession m_book;
};

// Enters the two lines and the colour and size rows into the bill being added. It stops with false
// at the first row that cannot be posted, and what was posted before stays.
bool tst_GoodsBillWindow::fillTwoLines(TfrmTestGoodsBill &w)
{
    db::DataSet &lines = w.bill().lines;
    int row = 0;
    for (const auto &[goods, quantity, amount] : {std::tuple{gb::PlainGoods, 2, 8}, std::tuple{gb::ColorSizeGoods, 3, 60}}) {
        // The goods go onto the first two padding rows, which already carry serial numbers 1 and
        // 2. The amounts 8 and 60 make the bill total 68.
        lines.setCurrentRow(row++);
        lines.setValue(QStringLiteral("GoodsNo"), goods);
        lines.setValue(QStringLiteral("Quantity"), quantity);
        lines.setValue(QStringLiteral("Amount"), amount);
        if (!lines.post())
            return false;
    }
    // The quantities 1 and 2 add up to the 3 of the second line, which they split by colour.
    for (const auto &[color, quantity] : {std::pair{gb::Colors[0], 1}, std::pair{gb::Colors[1], 2}}) {
        db::DataSet &cs = w.bill().colorSizes;
        cs.append();
        // Serial number 2 ties the row to the second line; the link is by number and not by row
        // position.
        cs.setValue(QStringLiteral("SerialNo"), 2);
        cs.setValue(QStringLiteral("ColorNo"), color);
        cs.setValue(QStringLiteral("SizeNo"), gb::Sizes[0]);
        cs.setValue(QStringLiteral("Quantity"), quantity);
        if (!cs.post())
            return false;
    }
    return true;
}

// Adds, saves and reloads a bill, and returns null if any of these steps fails, which is why the
// tests check the pointer first.
std::unique_ptr<TfrmTestGoodsBill> tst_GoodsBillWindow::windowWithSavedBill()
{
    auto w = openWindow();
    w->tvxAction().bAdd->trigger();
    if (!fillTwoLines(*w))
        return nullptr;
    w->tvxAction().bSave->trigger();
    // Reopened, the lines carry the goods' codes and names.
    if (w->intEdit() != frame::TfrmRootOrder::Browsing || !w->OpenBill(w->dbOrderNo()->text()))
        return nullptr;
    return w;
}

void tst_GoodsBillWindow::clickTitle(TfrmTestGoodsBill &w, const QString &field)
{
    // Sends a real mouse click to the column title of the given field. An unknown field fails the
    // check below and no click is made.
    QHeaderView *titles = w.dbgDetail()->view()->horizontalHeader();
    const int section = w.dbgDetail()->model()->columnOfField(field);
    QVERIFY(section >= 0);
    // The column is scrolled into view first, because a click position outside the visible header
    // would miss the title.
    w.dbgDetail()->view()->scrollTo(w.dbgDetail()->model()->index(0, section));
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(titles->sectionViewportPosition(section) + 5, 5));
}

// Finds the column by field name, so the tests do not depend on the order of the grid's columns.
QModelIndex tst_GoodsBillWindow::cell(TfrmTestGoodsBill &w, int row, const QString &field)
{
    return w.dbgDetail()->model()->index(row, w.dbgDetail()->model()->columnOfField(field));
}

void tst_GoodsBillWindow::newBillWithColorSizeRowsIsSavedAndReopened()
{
    auto w = openWindow();
    const frame::TvxActions &a = w->tvxAction();
    a.bAdd->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Adding));
    // Add fills in the default warehouse by itself; only the supplier has to be typed.
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("dbStoreNo"))->text(), gb::Warehouse);
    QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("dbSupplierNo")), gb::Supplier);

    // The padding rows take the first serial numbers; the goods go onto them.
    QCOMPARE(w->bill().lines.rowCount(), 30);
    QVERIFY(fillTwoLines(*w));
    a.bSave->trigger();
    QCOMPARE(m_book.messages().lastText(), QString());
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    QCOMPARE(m_book.value("SELECT SupplierNo FROM CKJHCheck").toString(), gb::Supplier);
    // The header amount is the sum of the lines, 8 + 60 = 68.
    QCOMPARE(m_book.value("SELECT Amount FROM CKJHCheck").toDouble(), 68.0);
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM CKJHCheckDetailCS WHERE SerialNo = 2").toInt(), 2);
    const int totalColumn = w->dbgDetail()->model()->columnOfField(QStringLiteral("GoodsCode"));
    QCOMPARE(w->dbgDetail()->footerText(totalColumn), QStringLiteral("Total"));

    // Reopened, the stored lines 1 and 2 are followed by padding numbered from 3.
    const QString number = w->dbOrderNo()->text();
    // A second window is used so that its contents must come from the database and not from what
    // the first one still holds.
    auto again = openWindow();
    QVERIFY(again->OpenBill(number));
    // Two stored lines and 28 padding rows again make 30, with the padding numbered on from 3.
    QCOMPARE(again->bill().lines.rowCount(), 30);
    QCOMPARE(again->bill().lines.value(1, QStringLiteral("SerialNo")).toInt(), 2);
    QCOMPARE(again->bill().lines.value(2, QStringLiteral("SerialNo")).toInt(), 3);
    QCOMPARE(again->bill().colorSizes.rowCount(), 2);
}

void tst_GoodsBillWindow::stoppedDefaultWarehouseOpensItsPicker()
{
    // Runs after init has put the warehouses back in use, and before Add looks for the default
    // one.
    QVERIFY(m_book.db().execute(QStringLiteral("UPDATE JBStore SET StopFlag = 1")));
    auto w = openWindow();
    // Has to be set up before Add is triggered, since the picker opens while Add runs.
    auto picked = test::whenModal<masterdata::TfrmSelectStore>([](masterdata::TfrmSelectStore *dialog) { dialog->reject(); });
    w->tvxAction().bAdd->trigger();
    QVERIFY(picked.ran());
    // Cancelling the picker does not cancel the new bill: the window stays in adding, just without
    // a warehouse.
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Adding));
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("dbStoreNo"))->text(), QString());
}

void tst_GoodsBillWindow::taggedHeaderEditorsAskForTheirPicker()
{
    auto w = openWindow();
    // The spies are attached before Add, so signals sent while the new bill is set up would be
    // counted too.
    QSignalSpy asked(w.get(), &frame::TfrmRootOrderBill::headerPickerRequested);
    QSignalSpy edited(w.get(), &frame::TfrmRootOrder::headerFieldEdited);
    w->tvxAction().bAdd->trigger();
    auto *supplier = w->findChild<QLineEdit *>(QStringLiteral("dbSupplierNo"));
    QTest::keyClicks(supplier, QStringLiteral("G"));
    QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("dbOperator")), QStringLiteral("x"));
    // One letter was typed into the supplier editor and one into dbOperator. Only the supplier
    // editor asks for a picker, so the count is one.
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().at(0).toInt(), int(frame::TfrmRootOrderBill::SupplierPicker));
    // The signal carries the kind of picker, the editor that asked and the text typed so far.
    QCOMPARE(asked.first().at(1).value<QWidget *>(), supplier);
    QCOMPARE(asked.first().at(2).toString(), QStringLiteral("G"));
    // Every editor tells what the operator typed into the header.
    QCOMPARE(edited.count(), 1);
    // The letter typed into dbOperator reports no edit, so the single signal belongs to
    // SupplierNo.
    QCOMPARE(edited.first().at(0).toString(), QStringLiteral("SupplierNo"));
    QCOMPARE(w->bill().header.value(0, QStringLiteral("SupplierNo")).toString(), QStringLiteral("G"));
}

void tst_GoodsBillWindow::editStateFollowsTheWindow()
{
    auto w = windowWithSavedBill();
    QVERIFY(w);
    // The states returned are 0 while browsing, 1 while adding and 2 while editing.
    QCOMPARE(w->GetEditState(), 0);
    w->tvxAction().bEdit->trigger();
    QCOMPARE(w->GetEditState(), 2);
    // Cancel ends the editing first, so that Add starts from a window that is browsing.
    w->tvxAction().bCancel->trigger();
    w->tvxAction().bAdd->trigger();
    QCOMPARE(w->GetEditState(), 1);
}

void tst_GoodsBillWindow::goodsSearchMovesToExactMatchesOnly()
{
    auto w = windowWithSavedBill();
    QVERIFY(w);
    QVERIFY(w->NQGoods()->isVisible());
    const db::DataSet &lines = w->bill().lines;
    // A part of a code finds nothing; a whole code or name does.
    for (const auto &[typed, row] : {std::pair{"GB2", 0}, std::pair{"Shirt", 1}, std::pair{"GB100", 0}}) {
        // GB2 is the beginning of GB200 on row 1, so a partial match would move there; staying on
        // row 0 shows there was none. "Shirt" then moves to row 1, and GB100 has to move back to
        // row 0.
        const QString text = QString::fromLatin1(typed);
        // A new handler is needed for each round, because each trigger opens its own input dialog.
        auto answered = test::whenModal<QInputDialog>([text](QInputDialog *ask) {
            ask->setTextValue(text);
            ask->accept();
        });
        w->NQGoods()->trigger();
        QVERIFY(answered.ran());
        QCOMPARE(lines.currentRow(), row);
    }
}

void tst_GoodsBillWindow::titleSortingOnlyWhileBrowsing()
{
    auto w = windowWithSavedBill();
    QVERIFY(w);
    const db::DataSet &lines = w->bill().lines;
    // While browsing, a click on a title replaces the sort order with that one field.
    clickTitle(*w, QStringLiteral("GoodsName"));
    QCOMPARE(lines.sortKeys().size(), 1);
    QCOMPARE(lines.sortKeys().first().field, QStringLiteral("GoodsName"));

    w->tvxAction().bEdit->trigger();
    // Starting to edit restores the order by serial number, and a click on a title no longer
    // changes it, so rows keep their place while they are written.
    QCOMPARE(lines.sortKeys().first().field, QStringLiteral("SerialNo"));
    clickTitle(*w, QStringLiteral("GoodsName"));
    QCOMPARE(lines.sortKeys().first().field, QStringLiteral("SerialNo"));
    QCOMPARE(lines.value(0, QStringLiteral("GoodsNo")).toString(), gb::PlainGoods);
}

void tst_GoodsBillWindow::doubleClickWhileBrowsingKeepsThePickerColumns()
{
    auto w = windowWithSavedBill();
    QVERIFY(w);
    grid::DataGrid *grid = w->dbgDetail();
    // Emits the grid's signal directly instead of simulating a mouse. The signal passes only the
    // row, so the current index is set first to supply the column.
    const auto doubleClick = [grid](const QModelIndex &index) {
        grid->view()->setCurrentIndex(index);
        emit grid->rowDoubleClicked(index.row());
    };
    // Browsing, the goods code keeps its value.
    doubleClick(cell(*w, 1, QStringLiteral("GoodsCode")));
    // The code button of a bill being edited empties the code before it offers the picker. A
    // double click while browsing must leave it alone.
    QCOMPARE(w->bill().lines.value(1, QStringLiteral("GoodsCode")).toString(), QStringLiteral("GB200"));
}

// Audits a stored bill, reverses it and walks back to the original, checking stamps and enabled
// actions at each stage.
void tst_GoodsBillWindow::stampsAndActionsFollowAuditAndReversal()
{
    auto w = windowWithSavedBill();
    QVERIFY(w);
    const frame::TvxActions &a = w->tvxAction();
    // Kept from the start, because the reversal moves the window on to another bill.
    const QString original = w->dbOrderNo()->text();
    QVERIFY(!w->imgCheck()->isVisible());
    a.bCheck->trigger();
    QVERIFY(w->imgCheck()->isVisible());
    QVERIFY(!a.bEdit->isEnabled());
    QVERIFY(a.bRed->isEnabled());
    QVERIFY(a.bUnCheck->isEnabled());

    // Reversing creates a second bill with its own number and shows it. That bill can be neither
    // reversed again nor have its audit undone.
    a.bRed->trigger();
    QVERIFY(w->dbOrderNo()->text() != original);
    QVERIFY(w->imgRed()->isVisible());
    QVERIFY(!a.bRed->isEnabled());
    QVERIFY(!a.bUnCheck->isEnabled());
    const QString linesOf = QStringLiteral("SELECT COUNT(*) FROM CKJHCheckDetail WHERE OrderNo = '%1'");
    // The reversal has its own copy of both lines, stored under the new number.
    QCOMPARE(m_book.value(linesOf.arg(w->dbOrderNo()->text())).toInt(), 2);

    // The original is now the first of two bills, so it carries the stamp for a reversed bill,
    // Previous is disabled and Next is enabled.
    a.bFirOrder->trigger();
    QCOMPARE(w->dbOrderNo()->text(), original);
    QVERIFY(w->imgHasRed()->isVisible());
    QVERIFY(!a.bPreOrder->isEnabled());
    QVERIFY(a.bNextOrder->isEnabled());
    // The pattern has to match the logged text letter for letter, including the spelling "Invaild"
    // and the space before the bracket.
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM XTUserLog "
                          "WHERE ActionContent LIKE 'Invaild[Purchase stock bill ]%'").toInt(), 1);
}

void tst_GoodsBillWindow::closingAsksOnlyWhileWriting()
{
    auto w = openWindow();
    w->tvxAction().bAdd->trigger();
    // With No as the answer, close() is turned down and the window stays open with its unsaved
    // bill.
    m_book.messages().answer = frame::MessageAnswer::No;
    w->close();
    QVERIFY(w->isVisible());
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The data haven't been saved .,are you sure to exit?"));
    m_book.messages().answer = frame::MessageAnswer::Yes;
    w->close();
    QVERIFY(!w->isVisible());

    auto browsing = openWindow();
    // The count is taken before closing, so an equal count afterwards proves that a window that is
    // only browsing asks nothing.
    const int shown = m_book.messages().messages.size();
    browsing->close();
    QVERIFY(!browsing->isVisible());
    QCOMPARE(m_book.messages().messages.size(), shown);
}

// The lines of a bill by goods code, each with its amount in capitals, sorted as the
// template's StortStr says.
report::ReportTemplate linesByCode()
{
    // Makes a text object 60 wide and 5 high. Placed at 0, 60 and 120, the three objects stand
    // side by side without overlapping.
    const auto text = [](const QString &name, double x, const QString &value) {
        report::ReportObject o;
        o.name = name;
        o.rect = QRectF(x, 0, 60, 5);
        o.text = value;
        return o;
    };
    report::ReportBand rows;
    rows.kind = report::BandKind::MasterData;
    rows.name = QStringLiteral("MasterData1");
    rows.height = 6;
    // The band repeats for each row of this data set, and the expressions below have to use the
    // same name to reach its fields.
    rows.dataSet = QStringLiteral("frDBDataSet1");
    rows.objects = {text(QStringLiteral("Code"), 0, QStringLiteral("[frDBDataSet1.\"GoodsCode\"]")),
                    text(QStringLiteral("Money"), 60, QStringLiteral("[ChangeToCh([frDBDataSet1.\"Amount\"])]")),
                    text(QStringLiteral("Cost"), 120, QStringLiteral("[CKPrice]"))};
    report::ReportTemplate t;
    // The value carries its own inner quotes, because it is a quoted text within the template. It
    // sorts by goods code downwards, so GB200 prints before GB100.
    t.variables = {{QStringLiteral("StortStr"), QStringLiteral("'GoodsCode DESC'")}};
    t.bands = {rows};
    return t;
}

QStringList textsOf(const report::PreparedReport &prepared, const QString &object)
{
    // Collects the texts in printing order, page by page. A band object prints once per line of
    // the bill, so the list has one entry for each line.
    QStringList out;
    for (int page = 0; page < prepared.pageCount(); ++page)
        for (const report::PreparedItem &item : prepared.items(page))
            if (prepared.object(item.object).name == object)
                out << item.text;
    return out;
}

// The texts the preview of the bill's "Lines" template shows, per printed object.
QHash<QString, QStringList> printLines(TfrmTestGoodsBill &w, int reportNo)
{
    // Builds the print menu, triggers the template's entry and reads the preview that opens. The
    // result is empty when the entry does not exist or no dialog appeared.
    QHash<QString, QStringList> printed;
    // The menu has to be built first, since the entry looked up below, named "Pm" and the report
    // number, belongs to it.
    w.IniPrintMenu();
    QAction *item = w.suiPrintMenu()->findChild<QAction *>(QStringLiteral("Pm%1").arg(reportNo));
    if (!item)
        return printed;
    // The handler fills the local result by reference, which works because the dialog opens and
    // closes within trigger().
    auto previewed = test::whenModal<QDialog>([&](QDialog *d) {
        if (auto *preview = d->findChild<report::ReportPreview *>()) {
            // These names have to match the objects created in linesByCode.
            for (const char *object : {"Code", "Money", "Cost"})
                printed.insert(QLatin1String(object), textsOf(preview->report(), QLatin1String(object)));
        }
        d->accept();
    });
    item->trigger();
    // Clears the result when no preview ran, so a caller sees missing keys and its comparison
    // fails.
    if (!previewed.ran())
        printed.clear();
    return printed;
}

int tst_GoodsBillWindow::storeLinesTemplate()
{
    // RETURNING hands back the number given to the new row, which printLines needs to find the
    // menu entry.
    auto stored = m_book.db().query(
        QStringLiteral("INSERT INTO XTReport (ReportName, ModuleNo, Report) VALUES ('Lines', 'frmTestGoodsBill', :r) RETURNING ReportNo"),
        {{"r", linesByCode().toBytes()}});
    return stored ? stored->valueAt(0, 0).toInt() : -1;
}

void tst_GoodsBillWindow::printedLinesFollowTheTemplatesSortAndSpellAmounts()
{
    const int reportNo = storeLinesTemplate();
    QVERIFY(reportNo > 0);
    // Sends the printout to the preview dialog, which is where printLines reads the texts.
    frame::context().PrintPrivew = true;
    auto w = windowWithSavedBill();
    QVERIFY(w);
    const auto printed = printLines(*w, reportNo);
    // The bill was entered as GB100, then GB200, and the template's descending sort turns that
    // around. The amounts follow their lines: 60 is spelled 陆拾元整 and 8 is spelled 捌元整.
    QCOMPARE(printed.value(QStringLiteral("Code")), QStringList({QStringLiteral("GB200"), QStringLiteral("GB100")}));
    QCOMPARE(printed.value(QStringLiteral("Money")), QStringList({QStringLiteral("陆拾元整"), QStringLiteral("捌元整")}));
    // The operator logged in here may see costs, so no mask may appear; the next test covers the
    // opposite case.
    QVERIFY(!printed.value(QStringLiteral("Cost")).contains(QStringLiteral("******")));
    // Afterwards the window shows its padded lines in their own order again.
    QCOMPARE(w->bill().lines.rowCount(), 30);
    // Printing sorted the lines the other way round, so GB100 in row 0 shows that the order by
    // serial number is back.
    QCOMPARE(w->bill().lines.value(0, QStringLiteral("GoodsCode")).toString(), QStringLiteral("GB100"));
}

void tst_GoodsBillWindow::costsPrintMaskedWithoutTheCostRight()
{
    const int reportNo = storeLinesTemplate();
    QVERIFY(reportNo > 0);
    frame::context().PrintPrivew = true;
    auto w = windowWithSavedBill();
    QVERIFY(w);
    // The login changes only after the bill has been saved, so that the clerk's missing right
    // affects the printing alone.
    test::logInAs(QStringLiteral("9"), QStringLiteral("clerk"), QStringLiteral("Clerk"));
    const auto printed = printLines(*w, reportNo);
    // Each of the two lines prints the mask in place of its cost.
    QCOMPARE(printed.value(QStringLiteral("Cost")), QStringList({QStringLiteral("******"), QStringLiteral("******")}));
    // Both lines still print their codes, so only the cost is withheld and no row is dropped.
    QCOMPARE(printed.value(QStringLiteral("Code")).size(), 2);
}

// Generates main() for the test class, and the moc output is included below because the class is
// declared in this source.
QTEST_MAIN(tst_GoodsBillWindow)
#include "tst_goodsbillwindow_db.moc"
