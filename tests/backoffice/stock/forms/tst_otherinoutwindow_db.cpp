/*
 * Drives the window for other stock movements through adding, saving, editing, auditing and
 * reopening a bill. The direction box comes first: choosing a direction enables the business type
 * box and fills it with the types of that direction. The audit then moves stock and the un-audit
 * takes it back. A fresh window given the bill's number through the login context must show the
 * same choices.
 */
#include "backoffice/bills/forms/pickers/HeaderChoice.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/StockPostings.h"
#include "backoffice/stock/forms/inout/InOutWindows.h"
#include "backoffice/stock/forms/inout/TfrmCKOtherInOut.h"

#include "support/BookSession.h"
#include "support/GoodsBillFixture.h"
#include "support/GoodsBillWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace tvx;
using stock::TfrmCKOtherInOut;
namespace gb = test::goodsbill;

namespace {

// Two types carry InOutFlag 0 and one carries 1, so the test can see that the list is filtered by
// direction. Stock is emptied, which makes the quantity after the audit that of the bill alone.
const QString Rows = QStringLiteral(
    "DELETE FROM CKOtherInOutDetailCS; DELETE FROM CKOtherInOutDetail; DELETE FROM CKOtherInOut;"
    "DELETE FROM CKCurrStoreCS; DELETE FROM CKCurrStore; DELETE FROM JBSTInOutType;"
    "INSERT INTO JBSTInOutType (STInOutTypeNo, Name, InOutFlag) VALUES (1, 'Gift', 0), (2, 'Sample', 1), (3, 'Found', 0)");

std::unique_ptr<TfrmCKOtherInOut> openWindow()
{
    std::unique_ptr<TfrmCKOtherInOut> w(qobject_cast<TfrmCKOtherInOut *>(
        frame::ModuleRegistry::instance().create(QStringLiteral("TfrmCKOtherInOut"), nullptr)));
    // The pointer is null when the registry doesn't yield this class; the caller checks it.
    if (w)
        w->show();
    return w;
}

QStringList itemsOf(const QComboBox &box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

} // namespace

class tst_OtherInOutWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("inoutwin"), gb::SeedScript());
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        posting::registerStockPostings();
        // Has to run before openWindow, which asks the registry for the window by its class name.
        stock::registerInOutWindows();
    }
    void init()
    {
        // Pairs with endGoodsBillTest in cleanup, which runs after a failed test as well.
        const Status started = test::startGoodsBillTest(m_book, Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { test::endGoodsBillTest(m_book); }
    void cleanupTestCase() { m_book.close(); }

    void directionComesFirstAndTheAuditMovesStock();

private:
    test::BookSession m_book;
};

void tst_OtherInOutWindow::directionComesFirstAndTheAuditMovesStock()
{
    auto w = openWindow();
    QVERIFY(w);
    const frame::TvxActions &a = w->tvxAction();
    QComboBox *direction = w->suiCmbStoreType().box();
    QComboBox *type = w->suidblkbInOutType().box();
    QVERIFY(!direction->isEnabled());

    a.bAdd->trigger();
    QVERIFY(direction->isEnabled());
    // A new bill has no direction preselected, so the operator must choose one, and the type box
    // stays locked until then.
    QCOMPARE(direction->currentIndex(), -1);
    QVERIFY(!type->isEnabled());
    db::DataSet &lines = w->bill().lines;
    // setValue writes to the current row, so the row is set first. The line is complete here,
    // which leaves the direction as the only thing the save can refuse.
    lines.setCurrentRow(0);
    lines.setValue(QStringLiteral("GoodsNo"), gb::PlainGoods);
    lines.setValue(QStringLiteral("Quantity"), 5);
    QVERIFY(lines.post().ok());
    a.bSave->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The in-and-out type date can not be empty!  "));
    // QWidget::focusWidget() remembers the child last given focus, so the check holds even if the
    // test window isn't the active one.
    QCOMPARE(w->focusWidget(), direction);
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Adding));

    // From index -1 the Down key selects the first entry, the incoming direction.
    QTest::keyClick(direction, Qt::Key_Down);
    QCOMPARE(direction->currentText(), QStringLiteral("In-Warehouse Type"));
    QVERIFY(type->isEnabled());
    // Sample has the other flag and is left out. Found comes before Gift although its number is 3
    // against 1, so the list is ordered by name.
    QCOMPARE(itemsOf(*type), QStringList({"Found", "Gift"}));
    // Down again takes the first entry, Found, which is why type number 3 is expected in the saved
    // bill.
    QTest::keyClick(type, Qt::Key_Down);
    a.bSave->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    QVERIFY(!direction->isEnabled());
    QVERIFY(!type->isEnabled());
    // The incoming direction is stored as 0, matching the InOutFlag of the types offered for it.
    QCOMPARE(m_book.value("SELECT InOutFlag FROM CKOtherInOut").toInt(), 0);
    QCOMPARE(m_book.value("SELECT InOutTypeNo FROM CKOtherInOut").toString(), QStringLiteral("3"));
    QCOMPARE(type->currentText(), QStringLiteral("Found"));

    // Editing keeps the direction and its type until the direction is chosen again.
    a.bEdit->trigger();
    QVERIFY(direction->isEnabled());
    QVERIFY(!type->isEnabled());
    // Leaves the edit without changes, so the audit below works on the bill as it was saved.
    a.bCancel->trigger();

    a.bCheck->trigger();
    QVERIFY2(w->imgCheck()->isVisible(), qPrintable(m_book.messages().texts().join(u'|')));
    // Stock began empty, so the 5 on the line are all there is; the un-audit brings it back to 0.
    QCOMPARE(m_book.value(QStringLiteral("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = '%1'").arg(gb::PlainGoods)).toDouble(), 5.0);
    a.bUnCheck->trigger();
    QCOMPARE(m_book.value(QStringLiteral("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = '%1'").arg(gb::PlainGoods)).toDouble(), 0.0);
    QCOMPARE(direction->currentText(), QStringLiteral("In-Warehouse Type"));

    // A drill-down opens the bill with its direction and business type shown.
    const QString number = w->dbOrderNo()->text();
    // Set before the window is created, as the window takes the number up while opening. The first
    // window stays open with the same bill.
    frame::context().OpenBillNo = number;
    auto shown = openWindow();
    QVERIFY(shown);
    QCOMPARE(shown->dbOrderNo()->text(), number);
    QCOMPARE(shown->suiCmbStoreType().box()->currentText(), QStringLiteral("In-Warehouse Type"));
    QCOMPARE(shown->suidblkbInOutType().box()->currentText(), QStringLiteral("Found"));
}

// Q_OBJECT in a source file needs its moc output included at the end of that file.
QTEST_MAIN(tst_OtherInOutWindow)
#include "tst_otherinoutwindow_db.moc"
