/*
 * Checks how the header pickers, the goods code button and the paid box of a goods bill write into
 * the bill's records. A small window class adds the pickers and the box to the shared test bill,
 * and each test starts from such a window with a new bill under way. Codes are typed or buttons
 * clicked, dialogs are answered by handlers set up beforehand, and the result is read from both
 * the header record and the editors. Picker dialogs are registered once, before any test runs.
 */
#include "backoffice/bills/forms/pickers/CollateMoney.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/pick/PartyPickers.h"
#include "backoffice/masterdata/forms/pick/TfrmSelectStore.h"
#include "backoffice/masterdata/forms/pick/TfrmSelectSupplier.h"
#include "backoffice/masterdata/forms/finance/FinanceWindows.h"
#include "backoffice/masterdata/forms/goods/TfrmSelectGoods.h"

#include "backoffice/bills/forms/PickerDriver.h"
#include "support/BookSession.h"
#include "support/GoodsBillFixture.h"
#include "support/GoodsBillWindow.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace tvx;
using masterdata::TfrmSelectStore;
using masterdata::TfrmSelectSupplier;
using test::headerEdit;
using test::typeAndEnter;
namespace gb = test::goodsbill;

namespace {

// The goods bill as a purchase bill declares it: supplier and warehouse pickers, the payment
// account and the "Paid" box.
class TfrmPickerGoodsBill : public test::TfrmTestGoodsBill {
    Q_OBJECT
public:
    // Builds the header in the constructor, so each new window is ready for use. The caption
    // "Paid" appears twice: on the editor of PatchAmount and on the check box, while "Paid now"
    // edits PayAmount.
    TfrmPickerGoodsBill()
    {
        addHeaderPicker(QStringLiteral("Supplier"), bills::HeaderReference::Supplier);
        addHeaderPicker(QStringLiteral("Warehouse"), bills::HeaderReference::Store);
        addHeaderPicker(QStringLiteral("Account"), bills::HeaderReference::Account);
        addHeaderEditor(QStringLiteral("Paid"), QStringLiteral("PatchAmount"));
        addHeaderEditor(QStringLiteral("Paid now"), QStringLiteral("PayAmount"));
        auto *paid = new QCheckBox(QStringLiteral("Paid"), this);
        // The tests find the box by this object name, so the two must change together.
        paid->setObjectName(QStringLiteral("chkCollateMoney"));
        // Connects the box to the bill. The tests only click it and do no wiring of their own.
        bindCollateMoney(*paid);
    }
};

// Supplier GBX is stopped.
const QString Rows = gb::ResetScript()
    + QStringLiteral(";DELETE FROM JBSupplier WHERE SupplierNo = 'GBX1'; DELETE FROM JBAccountDetail WHERE SysFlag = 0;"
                     "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName, StopFlag) VALUES "
                     "('GBX1', 'GBX', 'Closed supplier', 1);"
                     "INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, SysFlag) VALUES "
                     "('A1', 'A1x', 'Till', 0)");

} // namespace

class tst_GoodsBillPickers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("goodspickers"), gb::SeedScript());
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        // The tests open supplier, warehouse and account pickers, so their windows are registered
        // once for the whole run.
        masterdata::registerPartyPickers();
        masterdata::registerFinanceWindows();
    }
    void init()
    {
        const Status started = m_book.startTest(Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { m_book.endTest(); }
    void cleanupTestCase() { m_book.close(); }

    void supplierCodeFillsTheHeaderAndStoppedOnesAreNotOffered();
    void enterInAnEmptyWarehouseBoxOpensTheDialog();
    void goodsCodeButtonOpensTheGoodsPickerAndACancelKeepsTheCode();
    void paidTakesTheBillTotalAndNeedsTheRight();

private:
    // Returns a shown window in which Add was already triggered, so the header has a row 0 for the
    // pickers to write to and the tests to read.
    std::unique_ptr<TfrmPickerGoodsBill> openWindow()
    {
        auto w = std::make_unique<TfrmPickerGoodsBill>();
        w->show();
        w->tvxAction().bAdd->trigger();
        return w;
    }

    test::BookSession m_book;
};

// Covers a code that finds a supplier directly, and then a stopped supplier's code, which opens a
// dialog that offers nothing for it.
void tst_GoodsBillPickers::supplierCodeFillsTheHeaderAndStoppedOnesAreNotOffered()
{
    auto w = openWindow();
    const db::DataSet &header = w->bill().header;
    QLineEdit *supplier = headerEdit(*w, "SupplierName");
    typeAndEnter(supplier, QStringLiteral("gbp"));
    QCOMPARE(header.value(0, QStringLiteral("SupplierNo")).toString(), gb::Supplier);
    QCOMPARE(supplier->text(), QStringLiteral("Bill supplier"));
    // Every editor of the header shows what the pick wrote.
    QCOMPARE(headerEdit(*w, "SupplierNo")->text(), gb::Supplier);

    // The marker tells a dialog that never opened from one that opened with no rows. Both would
    // otherwise leave an empty list.
    QStringList shown{"<no dialog>"};
    // Capturing by reference works because the dialog is opened and answered within the
    // typeAndEnter call below, while the list is still in scope.
    test::whenModal<TfrmSelectSupplier>([&](TfrmSelectSupplier *d) {
        shown = test::offered(d->dtsSelect(), QStringLiteral("SupplierCode"));
        d->reject();
    });
    typeAndEnter(supplier, QStringLiteral("GBX"));
    QCOMPARE(shown, QStringList());
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("There is no supplier \"GBX\"; nothing was changed."));
    // After the cancelled dialog the earlier pick stays in the record, and the editor shows its
    // name again in place of the typed GBX.
    QCOMPARE(header.value(0, QStringLiteral("SupplierNo")).toString(), gb::Supplier);
    QCOMPARE(supplier->text(), QStringLiteral("Bill supplier"));
}

void tst_GoodsBillPickers::enterInAnEmptyWarehouseBoxOpensTheDialog()
{
    auto w = openWindow();
    const db::DataSet &header = w->bill().header;
    QLineEdit *store = headerEdit(*w, "StoreName");
    // No warehouse is chosen yet, which is the condition for Enter to open the dialog from an
    // empty box.
    QVERIFY(header.value(0, QStringLiteral("StoreNo")).isNull());
    // The handler has to be in place before the key press, as the dialog opens during it.
    const test::ModalRun dialog = test::whenModal<TfrmSelectStore>(
        [](TfrmSelectStore *d) { test::choose(d, QStringLiteral("StoreCode"), QStringLiteral("GBW")); });
    QTest::keyClick(store, Qt::Key_Return);
    QVERIFY(dialog.ran());
    QCOMPARE(header.value(0, QStringLiteral("StoreNo")).toString(), gb::Warehouse);
    QCOMPARE(store->text(), QStringLiteral("Bill warehouse"));

    // Chosen: Enter looks nothing up; cancelling the dialog of an erased box clears it.
    const test::ModalRun again = test::whenModal<QWidget>([](QWidget *modal) { modal->close(); });
    // The handler waiting here accepts a modal widget of any kind, so an unexpected dialog would
    // be closed and noticed, whatever its class.
    QTest::keyClick(store, Qt::Key_Return);
    QVERIFY(!again.ran());
    test::whenModal<TfrmSelectStore>([](TfrmSelectStore *d) { d->reject(); });
    // Erasing the text and cancelling empties StoreNo. This differs from an unknown supplier code,
    // where a cancel keeps the former choice.
    typeAndEnter(store, QString());
    QVERIFY(header.value(0, QStringLiteral("StoreNo")).isNull());
    QCOMPARE(store->text(), QString());
}

void tst_GoodsBillPickers::goodsCodeButtonOpensTheGoodsPickerAndACancelKeepsTheCode()
{
    auto w = openWindow();
    db::DataSet &lines = w->bill().lines;
    // The code is posted on the second line before the button is used, so the cancel has a stored
    // value to return to, and a mix-up with the first row would show.
    lines.setCurrentRow(1);
    lines.setValue(QStringLiteral("GoodsCode"), QStringLiteral("GB100"));
    QVERIFY(lines.post().ok());
    // The button empties the code, and the lines' goods lookup offers the picker for it.
    const test::ModalRun cancelled = test::whenModal<masterdata::TfrmSelectGoods>([](auto *picker) { picker->reject(); });
    // The click goes to the button of row 1, the row that was just filled.
    test::clickGridButton(*w->dbgDetail(), QStringLiteral("GoodsCode"), 1);
    QVERIFY(cancelled.ran());
    QCOMPARE(lines.value(1, QStringLiteral("GoodsCode")).toString(), QStringLiteral("GB100"));
}

// Takes the paid box through ticking, saving, reopening for edit and unticking, and ends with an
// operator who lacks the right to use it.
void tst_GoodsBillPickers::paidTakesTheBillTotalAndNeedsTheRight()
{
    auto w = openWindow();
    const frame::TvxActions &a = w->tvxAction();
    const db::DataSet &header = w->bill().header;
    db::DataSet &lines = w->bill().lines;
    // Rows 0 and 2 are filled and row 1 stays blank, so the total of 8.5 + 60 = 68.5 has to be
    // summed across a gap.
    for (const auto &[row, amount] : {std::pair{0, 8.5}, std::pair{2, 60.0}}) {
        lines.setCurrentRow(row);
        lines.setValue(QStringLiteral("GoodsNo"), gb::PlainGoods);
        lines.setValue(QStringLiteral("Amount"), amount);
        QVERIFY(lines.post().ok());
    }
    auto *paid = w->findChild<QCheckBox *>(QStringLiteral("chkCollateMoney"));
    QWidget *paidNow = headerEdit(*w, "PayAmount");
    QWidget *accountButton = w->findChild<QToolButton *>(QStringLiteral("btSelectRePay"));
    QVERIFY(!paid->isChecked() && !paidNow->isEnabled());
    // Scales an amount by 10000 and rounds it to a whole number, so that amounts compare exactly
    // to four decimals: 68.5 becomes 685000.
    const auto atScale = [&header](const char *field) {
        return qRound64(header.value(0, QLatin1String(field)).toDouble() * 10000);
    };

    // Ticking copies the bill total into PatchAmount, sets CollateType to 1 and enables the
    // payment amount and the account button.
    paid->click();
    QCOMPARE(atScale("PatchAmount"), 685000LL);
    QCOMPARE(header.value(0, QStringLiteral("CollateType")).toInt(), 1);
    QCOMPARE(headerEdit(*w, "PatchAmount")->text(), QStringLiteral("68.5"));
    QVERIFY(paidNow->isEnabled() && accountButton->isEnabled());
    typeAndEnter(headerEdit(*w, "RePayName"), QStringLiteral("A1x"));
    // The code A1x is typed into the name editor, but the account's number A1 is what RePayType
    // keeps.
    QCOMPARE(header.value(0, QStringLiteral("RePayType")).toString(), QStringLiteral("A1"));

    // The saved bill opens with the box as it was stored.
    a.bSave->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    // Reads the table itself, so the value is known to be stored and not just held by the window.
    QCOMPARE(m_book.db().scalar(QStringLiteral("SELECT CollateType FROM CKJHCheck"))->toInt(), 1);
    QVERIFY(paid->isChecked() && paidNow->isEnabled());

    a.bEdit->trigger();
    // Unticking undoes all that ticking set: the amount returns to 0, the type to 0, and the
    // chosen account is cleared.
    paid->click();
    QCOMPARE(atScale("PatchAmount"), 0LL);
    QCOMPARE(header.value(0, QStringLiteral("CollateType")).toInt(), 0);
    QVERIFY(header.value(0, QStringLiteral("RePayType")).isNull());
    QVERIFY(!paidNow->isEnabled() && !accountButton->isEnabled());

    // An operator without the right keeps the box as it was.
    test::logInAs(QStringLiteral("002"), QStringLiteral("clerk"), QStringLiteral("Clerk"));
    // The bill is still being edited and the box is unticked, so a refused click has to leave it
    // unticked and CollateType at 0.
    paid->click();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("You are not authorized to use this function!"));
    QVERIFY(!paid->isChecked());
    QCOMPARE(header.value(0, QStringLiteral("CollateType")).toInt(), 0);
}

// Produces main() for the test class. The moc output below also covers the window class above,
// which has its own Q_OBJECT.
QTEST_MAIN(tst_GoodsBillPickers)
#include "tst_goodsbillpickers_db.moc"
