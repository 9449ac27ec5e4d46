/*
 * Drives the front-desk windows the way a user does, with typing, combo box choices and toolbar
 * actions, and then checks both what the window shows and what the database holds. A modal dialog
 * keeps its caller waiting, so a test first registers a handler with whenModal and only then
 * triggers the action that opens the dialog; the handler fills the dialog in and has to end with a
 * call that closes it. One BookSession, m_book, serves the whole run and supplies the connection
 * and the recorded messages, while init hands it the same DeskRows before each test. Values that
 * the tests pass between windows, such as the number of the bill to open, travel through
 * frame::context().
 */
#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frontdesk/forms/DeskPickers.h"
#include "backoffice/frontdesk/forms/FrontDeskWindows.h"
#include "backoffice/frontdesk/forms/TfrmAddCardAmount.h"
#include "backoffice/frontdesk/forms/TfrmCardsInfo.h"
#include "backoffice/frontdesk/forms/TfrmCardsInfoEdit.h"
#include "backoffice/frontdesk/forms/TfrmCashierEdit.h"
#include "backoffice/frontdesk/forms/TfrmCashierInfo.h"
#include "backoffice/frontdesk/forms/TfrmQTOnOverLog.h"
#include "backoffice/frontdesk/forms/TfrmQTSaleOrder.h"
#include "backoffice/frontdesk/forms/TfrmSHOPSysSet.h"
#include "backoffice/frontdesk/forms/TfrmShopInfo.h"
#include "backoffice/frontdesk/forms/TfrmShopInfoEdit.h"
#include "backoffice/frontdesk/forms/TfrmVoucherBatch.h"
#include "backoffice/frontdesk/forms/TfrmVoucherInfo.h"
#include "backoffice/masterdata/forms/parties/PickBox.h"
#include "backoffice/masterdata/forms/parties/TfrmStoreEdit.h"
#include "platform/db/Connection.h"
#include "shared/routines/PasswordHash.h"

#include "backoffice/frame/forms/PartyModuleFixture.h"
#include "backoffice/masterdata/forms/MasterWindowDriver.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <optional>

using namespace tvx;
using namespace tvx::frontdesk;

namespace {

// Shop S1 of the warehouse Main; cashier c1 with rights 3 and 19 and a POS bill; stored-value
// card C1 without a balance, common card K1; POS bill P1 not balanced with two lines.
const QString DeskRows = QStringLiteral(
    "DELETE FROM QTSaleOrderDetail; DELETE FROM QTSaleOrder; DELETE FROM QTCashierRight; DELETE FROM QTCashier;"
    "DELETE FROM QTADDCardAmount; DELETE FROM QTCards; DELETE FROM QTVoucher; DELETE FROM QTSysSet;"
    "DELETE FROM QTShopTem; DELETE FROM QTShop; DELETE FROM JBStore; DELETE FROM XTUserLog;"
    "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('1', '001', 'Main');"
    "INSERT INTO QTShop (ShopNo, ShopCode, ShopName, StoreNo) VALUES ('1', 'S1', 'North shop', '1');"
    "INSERT INTO QTCashier (CashierNo, CashierCode, CashierName, Password, ShopNo, DownLogNo) VALUES "
    "('1', 'c1', 'Anna', 'x', '1', 3), ('2', 'c2', 'Bert', 'x', '1', 4);"
    "INSERT INTO QTCashierRight (CashierNo, RightID) VALUES ('1', 3), ('1', 19), ('2', 5);"
    "INSERT INTO QTCards (CardNo, CardsCode, HolderNAme, CardType, SalesType, Amount, DownLogNo) VALUES "
    "('1', 'C1', 'Li', 'Saving card', 'Consume at member price', NULL, 4), "
    "('2', 'K1', 'Wu', 'Common card', 'Consume at member price', 0, 6);"
    "INSERT INTO QTSaleOrder (OrderNo, OrderDate, CashierNo, ShopNo, Amount, RealAmount, TotalFlag) VALUES "
    "('P1', '2026-03-01 10:00:00', '1', '1', 30, 30, 0);"
    "INSERT INTO QTSaleOrderDetail (OrderNo, SerialNo, Quantity, Amount) VALUES ('P1', 1, 1, 10), ('P1', 2, 2, 20)");

// Picks an entry by its exact text, as a user would. QComboBox emits activated only for a user's
// choice and not for setCurrentIndex, so the signal is emitted by hand; without it, dialog code
// that listens to activated would not run. When the text is not in the list, findText gives -1 and
// QVERIFY2 fails the test, but it returns from this function only, so the calling handler goes on.
void choose(QComboBox *list, const QString &text)
{
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

} // namespace

// QtTest runs the private slots as tests, in the order they are declared here. A new test
// therefore needs its declaration under private slots, and a helper must stay outside that section
// or it would be run as a test.
class tst_FrontDeskWindows : public QObject {
    Q_OBJECT

private slots:
    // QtTest knows these four names and does not count them as tests: the two with TestCase run
    // once around the whole run, and init and cleanup run around each test.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void aCashierKeepsExactlyTheTickedRightsAndAHashedPassword();
    void deletingACashierTakesItsRightsUnlessItsBillsKeepIt();
    void topUpsFindStoredValueCardsOnlyAndMoveTheirBalance();
    void aCardOfAnotherMethodDropsItsDiscount();
    void vouchersComeInBatchesAndTheCouponListAddsNone();
    void aPosBillIsDeletedUnlessTheDailyBalanceTookItMeanwhile();
    void theDeskOptionsAreOneRow();
    void aShopTakesTheWarehouseItsNewButtonSavedOnly();
    void theCashierLogSearchesByPairsOfDays();

private:
    db::Connection &db() { return m_book.db(); }
    // Reads straight from the database, so a check built on it sees what was stored and not what a
    // window still shows.
    QVariant value(const QString &sql) { return test::scalarOf(db(), sql); }

    // Opened in initTestCase and closed in cleanupTestCase; between the two, startTest and endTest
    // bracket each single test.
    test::BookSession m_book;
};

// A failure here makes QtTest skip the tests, so none of them runs against a book that did not
// open. The windows are registered before the first test because openModuleWindow is asked for
// them by name.
void tst_FrontDeskWindows::initTestCase()
{
    const Status opened = m_book.open(QStringLiteral("deskwin"));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    registerFrontDeskWindows();
}

// DeskRows begins with its DELETE statements because the rows have fixed keys such as CashierNo
// '1', which rows left by an earlier test would collide with. The statements empty detail tables
// before the tables they refer to, for example QTSaleOrderDetail before QTSaleOrder; a new table
// has to be placed in that order too.
void tst_FrontDeskWindows::init()
{
    const Status started = m_book.startTest(DeskRows);
    QVERIFY2(started.ok(), qPrintable(started.error()));
}

void tst_FrontDeskWindows::cleanup() { m_book.endTest(); }

void tst_FrontDeskWindows::cleanupTestCase() { m_book.close(); }

// Adds the cashier c9 and then edits the stored cashier c1 twice, which covers a first password,
// the rights written by each save and an edit that leaves the password box empty.
void tst_FrontDeskWindows::aCashierKeepsExactlyTheTickedRightsAndAHashedPassword()
{
    auto list = test::openModuleWindow<TfrmCashierInfo>(QStringLiteral("TfrmCashierInfo"));
    QVERIFY(list);
    test::whenModal<TfrmCashierEdit>([](TfrmCashierEdit *e) {
        test::typeInto(e, QStringLiteral("CashierCode"), QStringLiteral("c9"));
        test::typeInto(e, QStringLiteral("CashierName"), QStringLiteral("Carl"));
        choose(e->findChild<QComboBox *>(QStringLiteral("cmbShopNo")), QStringLiteral("North shop"));
        // This save is refused for the missing password and leaves the dialog open, so the same
        // handler can complete the input and save again.
        e->suibtSave()->click();
        // no password yet
        QVERIFY(e->isVisible());
        QTest::keyClicks(e->passwordBox(), QStringLiteral("secret"));
        for (int id : {3, 8, 13})
            e->rightBox(id)->setChecked(true);
        // The second save succeeds and closes the dialog, which lets the trigger() that opened it
        // return.
        e->suibtSave()->click();
    });
    list->tvxAction().bAdd->trigger();
    // One message for each click on save, in that order: the refusal first, then the success.
    QCOMPARE(test::messageTexts(m_book.messages()),
             QStringList({"The password can not be empty!", "Saving the data has succeeded!"}));
    // The key is not typed in the dialog but given on saving, so it is looked up by the code
    // before the rights can be counted.
    const QString no = value("SELECT CashierNo FROM QTCashier WHERE CashierCode = 'c9'").toString();
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM QTCashierRight WHERE CashierNo = '%1' AND RightID IN (3, 8, 13)")
                       .arg(no)).toInt(),
             3);
    // The stored text is a hash, so it is checked with VerifyPassword and not compared with the
    // typed word.
    const QString hash = value("SELECT Password FROM QTCashier WHERE CashierCode = 'c9'").toString();
    QVERIFY(frame::VerifyPassword(hash, QStringLiteral("secret")));
    // The cashiers in DeskRows carry the stamps 3 and 4, so a value above 4 shows that the new
    // cashier is stamped higher than both.
    QVERIFY(value("SELECT DownLogNo FROM QTCashier WHERE CashierCode = 'c9'").toInt() > 4);

    // the stored 19 is no box; clearing 8 leaves 3 and 13, the empty password box keeps the hash
    QVERIFY(list->dtsBaseData().locate(QStringLiteral("CashierCode"), QStringLiteral("c1")));
    test::whenModal<TfrmCashierEdit>([](TfrmCashierEdit *e) {
        QVERIFY(e->rightBox(3)->isChecked());
        // The dialog holds one check box that is not a right, hence the 1 taken off before
        // comparing with the 18 rights.
        QCOMPARE(e->findChildren<QCheckBox *>().size() - 1, 18);
        // Together with the stored 3 this saves 3, 8 and 13, which gives the second edit an 8 to
        // clear.
        e->rightBox(8)->setChecked(true);
        e->rightBox(13)->setChecked(true);
        e->suibtSave()->click();
    });
    list->tvxAction().bEdit->trigger();
    // The dialog is opened a second time, so the ticked 8 comes from the database and shows that
    // the first edit was stored and loaded again.
    test::whenModal<TfrmCashierEdit>([](TfrmCashierEdit *e) {
        QVERIFY(e->rightBox(8)->isChecked());
        e->rightBox(8)->setChecked(false);
        e->suibtSave()->click();
    });
    list->tvxAction().bEdit->trigger();
    // The query reads the table itself and not the boxes, so the 19 from DeskRows would appear
    // here if a save had left it in place.
    QCOMPARE(test::columnTexts(*db().query(QStringLiteral("SELECT RightID FROM QTCashierRight WHERE CashierNo = '1' "
                                                          "ORDER BY RightID")),
                               QStringLiteral("RightID")),
             QStringList({"3", "13"}));
    // The x is the literal from DeskRows. Neither edit typed a password, so both saves had to
    // leave it as it was.
    QCOMPARE(value("SELECT Password FROM QTCashier WHERE CashierNo = '1'").toString(), QStringLiteral("x"));
}

// In DeskRows the bill P1 names c1 and no bill names c2, so the first delete is refused and the
// second goes through.
void tst_FrontDeskWindows::deletingACashierTakesItsRightsUnlessItsBillsKeepIt()
{
    auto list = test::openModuleWindow<TfrmCashierInfo>(QStringLiteral("TfrmCashierInfo"));
    QVERIFY(list->dtsBaseData().locate(QStringLiteral("CashierCode"), QStringLiteral("c1")));
    list->tvxAction().bDeleteOrder->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The data has set up the business relation, it can not be deleted."));
    // The rights 3 and 19 are both still there: a refused delete must not take the rights away
    // from a cashier that stays.
    QCOMPARE(value("SELECT COUNT(*) FROM QTCashierRight WHERE CashierNo = '1'").toInt(), 2);
    QVERIFY(list->dtsBaseData().locate(QStringLiteral("CashierCode"), QStringLiteral("c2")));
    list->tvxAction().bDeleteOrder->trigger();
    QCOMPARE(value("SELECT COUNT(*) FROM QTCashier WHERE CashierNo = '2'").toInt(), 0);
    QCOMPARE(value("SELECT COUNT(*) FROM QTCashierRight WHERE CashierNo = '2'").toInt(), 0);
    // Of the two cashiers only c1 remains, so the list follows the delete without being opened
    // again.
    QCOMPARE(list->dtsBaseData().rowCount(), 1);
}

// Adds a top-up of 100 to C1 and then changes that same top-up to 150, following the balance and
// the stamp of the card through both saves.
void tst_FrontDeskWindows::topUpsFindStoredValueCardsOnlyAndMoveTheirBalance()
{
    auto list = test::openModuleWindow<TfrmAddCardAmount>(QStringLiteral("TfrmAddCardAmount"));
    QVERIFY(list);
    test::whenModal<TfrmAddCardAmountEdit>([](TfrmAddCardAmountEdit *e) {
        // no card has the code "1": the picker, prefiltered with it, offers the stored-value
        // cards only, and a cancelled pick clears the box
        QTest::keyClicks(e->cardBox()->edit(), QStringLiteral("1"));
        // Registered before Return is pressed below, because that key opens the picker from inside
        // the dialog that is already open.
        test::whenModal<TfrmSelectCards>([](TfrmSelectCards *picker) {
            // K1 contains the typed 1 as well, so it is missing here because it is a common card
            // and not because of the prefilter.
            QCOMPARE(test::columnTexts(picker->dtsSelect(), QStringLiteral("CardsCode")), QStringList({"C1"}));
            picker->reject();
        });
        QTest::keyClick(e->cardBox()->edit(), Qt::Key_Return);
        QCOMPARE(e->cardBox()->edit()->text(), QString());
        // The code is typed in lower case and still finds C1, and the box then takes over the
        // stored spelling. The card is found directly this time, so no picker handler is needed
        // for this Return.
        QTest::keyClicks(e->cardBox()->edit(), QStringLiteral("c1"));
        QTest::keyClick(e->cardBox()->edit(), Qt::Key_Return);
        QCOMPARE(e->cardBox()->edit()->text(), QStringLiteral("C1"));
        test::typeInto(e, QStringLiteral("Amount"), QStringLiteral("100"));
        e->suibtSave()->click();
    });
    list->tvxAction().bAdd->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Adding  money has succeeded!"));
    // The amount is compared as a whole number with four decimal places, which avoids rounding:
    // 100 becomes 1000000. The card had no balance at all before, and that counts as 0.
    QCOMPARE(test::atAmountScale(value("SELECT Amount FROM QTCards WHERE CardsCode = 'C1'")), 1000000LL);
    // The stamp is one above the highest of all cards, not of this card: C1 had 4 and K1 had 6, so
    // C1 gets 7.
    QCOMPARE(value("SELECT DownLogNo FROM QTCards WHERE CardsCode = 'C1'").toInt(), 7);
    // Nothing in the dialog was typed for this field; it is filled with the name of the logged-in
    // user.
    QCOMPARE(value("SELECT Operator FROM QTADDCardAmount").toString(), QStringLiteral("Administrator"));

    test::whenModal<TfrmAddCardAmountEdit>([](TfrmAddCardAmountEdit *e) {
        test::typeInto(e, QStringLiteral("Amount"), QStringLiteral("150"));
        e->suibtSave()->click();
    });
    list->tvxAction().bEdit->trigger();
    // Changing the top-up from 100 to 150 adds only the difference of 50, so the balance is 150
    // and not 250.
    QCOMPARE(test::atAmountScale(value("SELECT Amount FROM QTCards WHERE CardsCode = 'C1'")), 1500000LL);
    // C1 itself now holds the highest stamp, 7, and still gets a new one, since each change of the
    // balance raises it.
    QCOMPARE(value("SELECT DownLogNo FROM QTCards WHERE CardsCode = 'C1'").toInt(), 8);
}

// Enters a discount under one concession method, switches to another method and checks that the
// typed 85 does not reach the stored card.
void tst_FrontDeskWindows::aCardOfAnotherMethodDropsItsDiscount()
{
    auto list = test::openModuleWindow<TfrmCardsInfo>(QStringLiteral("TfrmCardsInfo"));
    QVERIFY(list);
    test::whenModal<TfrmCardsInfoEdit>([](TfrmCardsInfoEdit *e) {
        // A new card starts with the logged-in user as the one who sends it, before anything is
        // typed.
        QCOMPARE(test::fieldInput(e, QStringLiteral("SendOperator"))->text(), QStringLiteral("Administrator"));
        test::typeInto(e, QStringLiteral("CardsCode"), QStringLiteral("C7"));
        choose(e->findChild<QComboBox *>(QStringLiteral("cmbCardType")), QStringLiteral("Saving card"));
        choose(e->findChild<QComboBox *>(QStringLiteral("cmbSalesType")), QStringLiteral("User-define discount"));
        // isVisibleTo asks whether the field would show whenever the dialog does, so the answer
        // depends on the chosen method and not on the state of the window itself.
        QVERIFY(test::fieldInput(e, QStringLiteral("Discount"))->isVisibleTo(e));
        QVERIFY(e->findChild<QDoubleSpinBox *>(QStringLiteral("spnAmount"))->isVisibleTo(e));
        test::typeInto(e, QStringLiteral("Discount"), QStringLiteral("85"));
        // Switching the method after the 85 was typed is the point of the test: the box is hidden
        // from now on, and its earlier input must not be saved with the card.
        choose(e->findChild<QComboBox *>(QStringLiteral("cmbSalesType")), QStringLiteral("Consume at member price"));
        QVERIFY(!test::fieldInput(e, QStringLiteral("Discount"))->isVisibleTo(e));
        QTest::keyClicks(e->passwordBox(), QStringLiteral("1234"));
        e->suibtSave()->click();
    });
    list->tvxAction().bAdd->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Saving the data has succeeded!"));
    // Null and not 0 or 85: a card that is charged at member price has no discount of its own.
    QVERIFY(value("SELECT Discount FROM QTCards WHERE CardsCode = 'C7'").isNull());
    QCOMPARE(value("SELECT StopFlag FROM QTCards WHERE CardsCode = 'C7'").toInt(), 0);
    QVERIFY(frame::VerifyPassword(value("SELECT Password FROM QTCards WHERE CardsCode = 'C7'").toString(),
                                  QStringLiteral("1234")));
}

// Creates three vouchers through the batch dialog, then marks one of them and opens the same
// window class again as the coupon list.
void tst_FrontDeskWindows::vouchersComeInBatchesAndTheCouponListAddsNone()
{
    auto list = test::openModuleWindow<TfrmVoucherInfo>(QStringLiteral("TfrmVoucherInfo"));
    QVERIFY(list && !list->IsCouponMode());
    // The list has its batch function on the action bCancel, under a caption of its own, so
    // triggering bCancel below opens the batch dialog.
    QCOMPARE(list->tvxAction().bCancel->text(), QStringLiteral("Add in batches"));
    test::whenModal<TfrmVoucherBatch>([](TfrmVoucherBatch *d) {
        QTest::keyClicks(d->beginCode(), QStringLiteral("A0098"));
        // Three codes from A0098 on are A0098, A0099 and A0100: the number counts up from 98 and
        // is padded with zeros to keep the five characters.
        d->quantity()->setValue(3);
        d->amount()->setValue(50);
        d->beginDate()->setDate(QDate(2026, 1, 1));
        // The ending date is still unset, so this first OK is refused and the dialog stays open
        // for the second one.
        d->OK();
        // no ending date yet
        QVERIFY(d->isVisible());
        d->endDate()->setDate(QDate(2026, 12, 31));
        d->OK();
    });
    list->tvxAction().bCancel->trigger();
    // The last message is still the refusal of the first OK, so a batch that succeeds shows no
    // message of its own.
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The beginning date and ending date can not be empty"));
    QCOMPARE(test::columnTexts(list->dtsBaseData(), QStringLiteral("VoucherCode")), QStringList({"A0098", "A0099", "A0100"}));

    // Only A0099 is marked, so the coupon list opened below has one voucher to show and two to
    // leave out.
    QVERIFY(db().execute(QStringLiteral("UPDATE QTVoucher SET IsWXTake = 1 WHERE VoucherCode = 'A0099'")));
    // A condition in DrillDownWhere is what opens the window in coupon mode. As 1=1 holds for each
    // row, it filters nothing, and the shorter list below comes from the IsWXTake mark alone.
    frame::context().DrillDownWhere = {QStringLiteral("1=1"), {}};
    auto coupons = test::openModuleWindow<TfrmVoucherInfo>(QStringLiteral("TfrmVoucherInfo"));
    QVERIFY(coupons->IsCouponMode());
    // The window takes the condition over and empties it in the shared context; if it stayed
    // there, it would still be set for the next window opened.
    QVERIFY(frame::context().DrillDownWhere.isEmpty());
    QCOMPARE(coupons->windowTitle(), QStringLiteral("微信优惠卷资料"));
    QVERIFY(!coupons->tvxAction().bAdd->isVisible() && !coupons->tvxAction().bCancel->isVisible());
    QCOMPARE(test::columnTexts(coupons->dtsBaseData(), QStringLiteral("VoucherCode")), QStringList({"A0099"}));
}

// The bill P2 becomes balanced while it is on the screen and must stay, and the open bill P1 is
// then picked and deleted together with its two lines.
void tst_FrontDeskWindows::aPosBillIsDeletedUnlessTheDailyBalanceTookItMeanwhile()
{
    QVERIFY(db().execute(QStringLiteral("INSERT INTO QTSaleOrder (OrderNo, TotalFlag) VALUES ('P2', 0)")));
    // The window reads the bill to show from the shared context while it opens, so the number has
    // to be set first.
    frame::context().OpenBillNo = QStringLiteral("P2");
    auto bill = test::openModuleWindow<TfrmQTSaleOrder>(QStringLiteral("TfrmQTSaleOrder"));
    QCOMPARE(bill->MTableIDValue(), QStringLiteral("P2"));
    // the daily balance takes the bill while it is shown
    QVERIFY(db().execute(QStringLiteral("UPDATE QTSaleOrder SET TotalFlag = 1 WHERE OrderNo = 'P2'")));
    // The window loaded the bill while TotalFlag was 0, so a refusal here shows that the delete
    // looks at the flag in the database again.
    bill->tvxAction().bDeleteOrder->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The Bill Daily-balance,it cannot be deleted!"));
    QCOMPARE(value("SELECT COUNT(*) FROM QTSaleOrder WHERE OrderNo = 'P2'").toInt(), 1);

    // The picker returns the bill its current row stands on, which is why locate comes before
    // Choose.
    test::whenModal<TfrmSelectQTSaleORder>([](TfrmSelectQTSaleORder *picker) {
        QVERIFY(picker->bills().locate(QStringLiteral("OrderNo"), QStringLiteral("P1")));
        picker->Choose();
    });
    bill->tvxAction().bQuery->trigger();
    QCOMPARE(bill->MTableIDValue(), QStringLiteral("P1"));
    QCOMPARE(bill->lines().rowCount(), 2);
    // The bill stores only the number of its cashier, so the name shown has been looked up from
    // that number.
    QCOMPARE(bill->findChild<QLineEdit *>(QStringLiteral("edtCashierName"))->text(), QStringLiteral("Anna"));
    bill->tvxAction().bDeleteOrder->trigger();
    QCOMPARE(m_book.messages().messages.last().title, QStringLiteral("Hint"));
    QCOMPARE(value("SELECT COUNT(*) FROM QTSaleOrder WHERE OrderNo = 'P1'").toInt(), 0);
    QCOMPARE(value("SELECT COUNT(*) FROM QTSaleOrderDetail WHERE OrderNo = 'P1'").toInt(), 0);
    // With its bill gone the window falls back to showing none: no number, no header and no lines.
    QCOMPARE(bill->MTableIDValue(), QString());
    QVERIFY(bill->header().isEmpty() && bill->lines().isEmpty());
}

// Saves the options twice, because the first save creates the row in QTSysSet and the second has
// to change that row and not add another.
void tst_FrontDeskWindows::theDeskOptionsAreOneRow()
{
    for (int round = 0; round < 2; ++round) {
        // A new dialog in each round loads the stored options again, so the second round starts
        // from what the first one saved.
        TfrmSHOPSysSet dialog;
        // The print content is there in both rounds without being chosen, in the first one as the
        // default for a book that has no options row yet.
        test::whenModal<TfrmSHOPSysSet>([](TfrmSHOPSysSet *d) {
            QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("cmbPrintContent"))->currentText(),
                     QStringLiteral("Name+Qty+Price+Amount"));
            // The click toggles the box: round one turns 0 into 1, round two loads the 1 and turns
            // it back into 0. The 0 checked at the end therefore also shows that the second dialog
            // had read the first save.
            d->findChild<QCheckBox *>(QStringLiteral("chkVoucher"))->click();
            d->Save();
        });
        dialog.exec();
    }
    QCOMPARE(value("SELECT COUNT(*) FROM QTSysSet").toInt(), 1);
    QCOMPARE(value("SELECT Voucher FROM QTSysSet").toInt(), 0);
    QCOMPARE(value("SELECT PrintContent FROM QTSysSet").toString(), QStringLiteral("Name+Qty+Price+Amount"));
}

// Covers the limit on the shop code and the button that creates a warehouse from within the shop
// dialog.
void tst_FrontDeskWindows::aShopTakesTheWarehouseItsNewButtonSavedOnly()
{
    auto list = test::openModuleWindow<TfrmShopInfo>(QStringLiteral("TfrmShopInfo"));
    QVERIFY(list);
    test::whenModal<TfrmShopInfoEdit>([](TfrmShopInfoEdit *e) {
        test::typeInto(e, QStringLiteral("ShopCode"), QStringLiteral("12345678"));
        test::typeInto(e, QStringLiteral("ShopName"), QStringLiteral("East"));
        choose(e->findChild<QComboBox *>(QStringLiteral("cmbStoreNo")), QStringLiteral("Main"));
        // Eight characters are one too many, so this save is refused and the dialog stays open;
        // the code of seven typed next is the longest allowed.
        e->suibtSave()->click();
        QVERIFY(e->isVisible());
        test::typeInto(e, QStringLiteral("ShopCode"), QStringLiteral("1234567"));
        auto *newStore = e->findChild<QPushButton *>(QStringLiteral("btnNewStore"));
        // Registered before the click on the button, because the click opens the warehouse dialog
        // on top of the shop dialog.
        test::whenModal<masterdata::TfrmStoreEdit>([](masterdata::TfrmStoreEdit *store) {
            test::typeInto(store, QStringLiteral("StoreName"), QStringLiteral("Second"));
            store->suibtSave()->click();
        });
        newStore->click();
        // The saved warehouse is added to the list and chosen at once, replacing the earlier
        // choice Main.
        QCOMPARE(e->findChild<QComboBox *>(QStringLiteral("cmbStoreNo"))->currentText(), QStringLiteral("Second"));
        // The second warehouse dialog is cancelled, and the choice made after the first one has to
        // survive that.
        test::whenModal<masterdata::TfrmStoreEdit>([](masterdata::TfrmStoreEdit *store) { store->reject(); });
        newStore->click();
        QCOMPARE(e->findChild<QComboBox *>(QStringLiteral("cmbStoreNo"))->currentText(), QStringLiteral("Second"));
        e->suibtSave()->click();
    });
    list->tvxAction().bAdd->trigger();
    QCOMPARE(m_book.messages().messages.first().text, QStringLiteral("The length of code can not be more than 7!"));
    // The join follows the stored StoreNo to the warehouse row, so it proves that the shop refers
    // to the new warehouse by its key.
    QCOMPARE(value("SELECT s.StoreName FROM QTShop a JOIN JBStore s ON s.StoreNo = a.StoreNo WHERE a.ShopCode = '1234567'")
                 .toString(),
             QStringLiteral("Second"));
    QVERIFY(value("SELECT DownLogNo FROM QTShop WHERE ShopCode = '1234567'").toInt() > 0);
}

// Searches three shifts by the days of taking and handing over. A pair of days counts only when
// both are set.
void tst_FrontDeskWindows::theCashierLogSearchesByPairsOfDays()
{
    // DeskRows does not touch this table, so the test empties it before adding its own shifts. S3
    // has no OverTime yet, as a shift that is still running.
    QVERIFY(db().executeScript(QStringLiteral(
        "DELETE FROM QTOnOverOrder; INSERT INTO QTOnOverOrder (OrderNo, ShopNo, CashierNo, OnTime, OverTime) VALUES "
        "('S1', '1', '1', '2026-03-01 08:00:00', '2026-03-01 20:00:00'), "
        "('S2', '1', '2', '2026-03-02 08:00:00', '2026-03-03 01:00:00'), ('S3', '1', '2', '2026-03-05 08:00:00', NULL)")));
    auto log = test::openModuleWindow<TfrmQTOnOverLog>(QStringLiteral("TfrmQTOnOverLog"));
    QVERIFY(log);
    QCOMPARE(log->records().rowCount(), 3);
    QCOMPARE(log->records().value(0, QStringLiteral("CashierName")).toString(), QStringLiteral("Anna"));
    // Only the first day of the take-over pair is set, so it limits nothing and S1 of 1 March is
    // still found.
    log->takeOverFrom()->setDate(QDate(2026, 3, 2));
    log->Search();
    QCOMPARE(log->records().rowCount(), 3);
    log->handOverFrom()->setDate(QDate(2026, 3, 1));
    // The last day counts in full: S2 ended on 3 March at 01:00 and is found. S3 has no end and
    // drops out, while the half-filled take-over pair is still ignored, or S1 would be missing.
    log->handOverTo()->setDate(QDate(2026, 3, 3));
    log->Search();
    QCOMPARE(test::columnTexts(log->records(), QStringLiteral("OrderNo")), QStringList({"S1", "S2"}));
}

// QTEST_MAIN supplies main() with the application object that widgets need. The moc file is
// included below it because the Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_MAIN(tst_FrontDeskWindows)
#include "tst_frontdeskwindows_db.moc"
