/*
 * Drives the supplier, client, employee and department windows through their own widgets and
 * checks what reaches the screen, the messages and the database. Most tests open a list window,
 * set a handler with whenModal for the dialog about to come up, and then trigger the action that
 * runs it. The handler has to be in place first, because the triggering call returns only after
 * the modal dialog has ended. Values needed afterwards are carried out of the handlers in captured
 * locals. The tests share one book session, whose party rows are loaded again before each test.
 */
#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/types/TfrmDepartMent.h"
#include "backoffice/frame/forms/types/TypeWindows.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/parties/PartyWindows.h"
#include "backoffice/masterdata/forms/parties/TfrmClientEdit.h"
#include "backoffice/masterdata/forms/parties/TfrmClientInfo.h"
#include "backoffice/masterdata/forms/parties/TfrmEmployeeEdit.h"
#include "backoffice/masterdata/forms/parties/TfrmEmployeeInfo.h"
#include "backoffice/masterdata/forms/parties/TfrmSupplierEdit.h"
#include "backoffice/masterdata/forms/parties/TfrmSupplierInfo.h"
#include "backoffice/masterdata/forms/pick/SelectBaseNOrder.h"
#include "backoffice/masterdata/forms/pick/TfrmSelectClient.h"
#include "backoffice/masterdata/forms/pick/TfrmSelectEmployee.h"
#include "backoffice/masterdata/forms/pick/TfrmSelectSupplier.h"
#include "platform/db/Connection.h"

#include "backoffice/frame/forms/PartyModuleFixture.h"
#include "backoffice/masterdata/forms/MasterWindowDriver.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>
#include <optional>

using namespace tvx;
using masterdata::TfrmClientEdit;
using masterdata::TfrmEmployeeEdit;
using masterdata::TfrmSelectClient;
using masterdata::TfrmSelectEmployee;
using masterdata::TfrmSelectSupplier;
using masterdata::TfrmSupplierEdit;

namespace {

// Li is the one active salesman. Supplier 0001 is named by a purchase bill, 0002 is stopped,
// 0003 owes 800 of which 500 were its initial payable. Clients: 0001 is seen by every
// operator, 0002 is granted to the clerk (002), 0003 to another operator only.
const QString PartyRows = QStringLiteral(
    "DELETE FROM CKJHCheck; DELETE FROM JBSupplier; DELETE FROM JBClient; DELETE FROM JBEmployee;"
    "DELETE FROM XTUserLog; DELETE FROM JBDepartMent;"
    "INSERT INTO JBDepartMent (DepartmentNo, DepartmentCode, DepartmentName, ParentNo, AutoCode) VALUES "
    "('10000001', '001', 'Sales', '0', '10000001');"
    "INSERT INTO JBEmployee (EmployeeNo, EmployeeCode, EmployeeName, CountermanFlag, StopFlag) VALUES "
    "('1000000001', '001', 'Li', 1, 0), ('1000000002', '002', 'Wang', 0, 0);"
    "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName, StopFlag, PreAmount, NeedPay, EmployeeNo) VALUES "
    "('1000000001', '0001', 'Acme', 0, 0, 0, NULL), ('1000000002', '0002', 'Acme Stopped', 1, 0, 0, NULL), "
    "('1000000003', '0003', 'Northwind', 0, 500, 800, '1000000001');"
    "INSERT INTO CKJHCheck (OrderNo, SupplierNo) VALUES ('JH0001', '1000000001');"
    "INSERT INTO JBClient (ClientNo, ClientCode, ClientName, StopFlag, OperatorRight) VALUES "
    "('1000000001', '0001', 'Everyone', 0, NULL), ('1000000002', '0002', 'Granted', 0, 'P002P'), "
    "('1000000003', '0003', 'Others', 0, 'P003P')");

// Spin boxes are found by the object name "spn" plus the field name, so "PreAmount" reaches
// spnPreAmount. The editor must have such a box, since the result of the search is used at once.
void setAmount(QWidget *editor, const QString &field, double value)
{
    editor->findChild<QDoubleSpinBox *>(QStringLiteral("spn") + field)->setValue(value);
}

} // namespace

// Qt Test calls initTestCase and cleanupTestCase once, and init and cleanup around every test
// function and every data row. The book session is therefore opened once, while the rows in it are
// fresh for each run.
class tst_PartyWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void supplierBalanceFollowsTheInitialPayableAndGoOnAddingProposesTheNextCode();
    // Qt Test calls the function ending in _data first and then runs the slot of the same name
    // once per row it added.
    void supplierEditorRefusals_data();
    void supplierEditorRefusals();
    void supplierInUseIsNotDeleted_data();
    void supplierInUseIsNotDeleted();
    void operatorSeesOnlyGrantedClientsInListPickerAndLookup();
    void newClientIsGrantedToItsMaker();
    void selectSupplierFindsAnExactCodeWithoutDialog();
    void selectSupplierOpensThePickerPrefilteredWithAFragment();
    void cancelledNewInAPickerChangesNothingOnTheCaller();
    void newEmployeeTakesTheDepartmentAndTheNextCodeAndAGuideNeedsAShop();
    void selectDepartmentReadsThePickedDepartmentOnly();

private:
    db::Connection &db() { return m_book.db(); }
    // Reads one value straight from the database, so a check does not depend on what a window
    // shows.
    QVariant value(const QString &sql) { return test::scalarOf(db(), sql); }
    // Must run before a client window or picker is opened: it switches the login to user 002 and
    // then puts the client condition worked out for that user into the shared context. A failing
    // QVERIFY leaves only this helper, not the test that called it.
    void logInAsClerk()
    {
        test::logInAs(QStringLiteral("002"), QStringLiteral("clerk"), QStringLiteral("Clerk"));
        const Result<QString> where = frame::GetClientRightWhere(db(), QStringLiteral("002"), QStringLiteral("clerk"), false);
        QVERIFY(where);
        frame::context().ClientRightWhere = *where;
    }

    test::BookSession m_book;
};

// The SQL pairs the main frmClientInfo module with every row of XTSysRight, so the clerk gets one
// right row per right type without the types being listed here.
void tst_PartyWindows::initTestCase()
{
    // The clerk may do everything in the client list, and nothing else.
    const Status opened = m_book.open(QStringLiteral("parties"), QStringLiteral(
        "INSERT INTO JBUser (UserNo, UserCode, UserName, SystemFlag) VALUES ('002', 'clerk', 'Clerk', 0);"
        "INSERT INTO XTOPRight (UserNo, ModuleId, RightTypeNo) SELECT '002', m.ModuleId, s.RightTypeNo "
        "FROM XTModule m, XTSysRight s WHERE m.ModuleNo = 'frmClientInfo' AND m.IsMain = 1"));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    // Both registrations are made once, before any test opens a window by its class name.
    masterdata::registerPartyWindows();
    frame::RegisterTypeWindows();
}

void tst_PartyWindows::init()
{
    // Tests may change or delete rows freely because each one starts from this state. The expected
    // next codes depend on it: suppliers and clients end at 0003, employees at 002.
    const Status started = m_book.startTest(PartyRows);
    QVERIFY2(started.ok(), qPrintable(started.error()));
}

void tst_PartyWindows::cleanup() { m_book.endTest(); }

void tst_PartyWindows::cleanupTestCase() { m_book.close(); }

// Saves two suppliers in one run of the editor: an edit of 0003 and then a new one that the editor
// starts from it. Both balances are derived from the initial payable, the first by its change and
// the second from zero.
void tst_PartyWindows::supplierBalanceFollowsTheInitialPayableAndGoOnAddingProposesTheNextCode()
{
    auto list = test::openModuleWindow<masterdata::TfrmSupplierInfo>(QStringLiteral("TfrmSupplierInfo"));
    QVERIFY(list);
    // Makes 0003 the current row, which is the one the edit action opens. Its salesman number
    // 1000000001 is why the editor shows Li.
    QVERIFY(list->dtsBaseData().locate(QStringLiteral("SupplierCode"), QStringLiteral("0003")));
    test::whenModal<TfrmSupplierEdit>([](TfrmSupplierEdit *e) {
        QCOMPARE(test::fieldInput(e, QStringLiteral("EmployeeName"))->text(), QStringLiteral("Li"));
        setAmount(e, QStringLiteral("PreAmount"), 600);
        // With this box ticked, a successful save keeps the editor open and starts the next
        // supplier in it, so two saves fit into one modal run.
        e->suichkContinue()->setChecked(true);
        e->suibtSave()->click();
        // the next supplier is a copy without its code, salesman and running totals
        QVERIFY(e->isVisible());
        // The code stays blank in the editor. The test leaves it so, and the number 0004 is found
        // only in the saved row.
        QCOMPARE(test::fieldInput(e, QStringLiteral("SupplierCode"))->text(), QString());
        QCOMPARE(test::fieldInput(e, QStringLiteral("EmployeeName"))->text(), QString());
        test::typeInto(e, QStringLiteral("SupplierName"), QStringLiteral("Second"));
        setAmount(e, QStringLiteral("PreAmount"), 100);
        // Unticked before the second save, so that this save ends the editor instead of starting a
        // third supplier.
        e->suichkContinue()->setChecked(false);
        e->suibtSave()->click();
    });
    list->tvxAction().bEdit->trigger();
    QCOMPARE(m_book.messages().texts(), QStringList({"Saving the data has succeeded!", "Saving the data has succeeded!"}));
    // Amounts are compared as whole numbers scaled by 10000, which avoids floating-point noise.
    // Raising the initial payable from 500 to 600 adds 100 to the 800 owed, giving 900 or 9000000.
    QCOMPARE(test::atAmountScale(value("SELECT NeedPay FROM JBSupplier WHERE SupplierCode = '0003'")), 9000000LL);
    QCOMPARE(value("SELECT SupplierCode FROM JBSupplier WHERE SupplierName = 'Second'").toString(),
             QStringLiteral("0004"));
    // The new supplier owes its own initial 100 and nothing of the 900 of the supplier it was
    // copied from.
    QCOMPARE(test::atAmountScale(value("SELECT NeedPay FROM JBSupplier WHERE SupplierName = 'Second'")), 1000000LL);
    // Proves in the database what the blank fields showed: the salesman of 0003 was not carried
    // over, not even as a hidden number.
    QCOMPARE(value("SELECT COUNT(*) FROM JBSupplier WHERE SupplierName = 'Second' AND EmployeeNo IS NULL "
                   "AND StopFlag = 0 AND BuyCount = 0").toInt(),
             1);
    // the list shows the supplier saved last
    QCOMPARE(list->dtsBaseData().text(QStringLiteral("SupplierName")), QStringLiteral("Second"));
}

// Each row breaks one rule only. The first has a name but takes the code of Acme; the second has
// the free code 0009 but no name.
void tst_PartyWindows::supplierEditorRefusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("code of another supplier") << "0001" << "Another" << "saving data has failed. The same code exists!\n0001";
    QTest::newRow("no name") << "0009" << "" << "The name of supplier can not be empty";
}

// A refused save must keep the editor open with the input still in it, and must not write a row.
void tst_PartyWindows::supplierEditorRefusals()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    auto list = test::openModuleWindow<masterdata::TfrmSupplierInfo>(QStringLiteral("TfrmSupplierInfo"));
    // Starts as false, so the check below also fails when the editor never came up.
    bool stayedOpen = false;
    test::whenModal<TfrmSupplierEdit>([&](TfrmSupplierEdit *e) {
        test::typeInto(e, QStringLiteral("SupplierCode"), code);
        test::typeInto(e, QStringLiteral("SupplierName"), name);
        e->suibtSave()->click();
        stayedOpen = e->isVisible();
        // Set before the cancel, so that a question asked on leaving a changed editor is answered
        // with Yes and the modal run can end.
        m_book.messages().answer = frame::MessageAnswer::Yes;
        e->suibtCancel()->click();
    });
    list->tvxAction().bAdd->trigger();
    QVERIFY(stayedOpen);
    QVERIFY(!m_book.messages().messages.isEmpty());
    // Only the first message is the refusal; the cancel that follows may add others.
    QCOMPARE(m_book.messages().messages.first().text, message);
    // The three seeded suppliers are still the only ones.
    QCOMPARE(value("SELECT COUNT(*) FROM JBSupplier").toInt(), 3);
}

// Supplier 0001 is held by bill JH0001 and 0003 by the 800 still owed. Supplier 0002 has neither,
// and being stopped does not keep it from being deleted.
void tst_PartyWindows::supplierInUseIsNotDeleted_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("named by a bill") << "0001" << false;
    QTest::newRow("balance not settled") << "0003" << false;
    QTest::newRow("free") << "0002" << true;
}

void tst_PartyWindows::supplierInUseIsNotDeleted()
{
    QFETCH(QString, code);
    QFETCH(bool, deleted);
    auto list = test::openModuleWindow<masterdata::TfrmSupplierInfo>(QStringLiteral("TfrmSupplierInfo"));
    QVERIFY(list->dtsBaseData().locate(QStringLiteral("SupplierCode"), code));
    // The deletion applies to the current row, which is why the supplier is located first.
    list->tvxAction().bDeleteOrder->trigger();
    // The texts are compared exactly, including the blank at the end. The question comes in all
    // three cases, and a refusal follows it as a second message.
    const QStringList asked{"Are you sure to delete the data? "};
    QCOMPARE(m_book.messages().texts(),
             deleted ? asked
                     : asked + QStringList{"The data has set up the business relation, it can not be deleted."});
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM JBSupplier WHERE SupplierCode = '%1'").arg(code)).toInt(),
             deleted ? 0 : 1);
    // The list must agree with the database: a deleted supplier disappears from the open window, a
    // refused one stays.
    QCOMPARE(test::columnTexts(list->dtsBaseData(), QStringLiteral("SupplierCode")).contains(code), !deleted);
}

// Checks that the same client condition holds on three ways to a client: the list with its search,
// the lookup of an exact code, and the picker.
void tst_PartyWindows::operatorSeesOnlyGrantedClientsInListPickerAndLookup()
{
    // Logs in before the list is opened, since the visible clients depend on the condition in the
    // login context.
    logInAsClerk();
    auto list = test::openModuleWindow<masterdata::TfrmClientInfo>(QStringLiteral("TfrmClientInfo"));
    QVERIFY(list && list->isVisible());
    // Client 0001 has no OperatorRight and is open to everyone, 0002 carries P002P for the clerk,
    // and 0003 carries P003P and is left out.
    QCOMPARE(test::columnTexts(list->dtsBaseData(), QStringLiteral("ClientCode")), QStringList({"0001", "0002"}));

    // a search of the list keeps the visibility
    list->OpenList({QStringLiteral("1=1"), {}});
    // The search condition 1=1 matches all three clients, so two rows mean that the operator's
    // condition is added to the search and not replaced by it.
    QCOMPARE(list->dtsBaseData().rowCount(), 2);

    db::DataSet found;
    Result<bool> exact = masterdata::SelectClient(QStringLiteral("ClientCode"), QStringLiteral("0002"), QString(), found);
    // The outer result tells whether the lookup worked, the inner bool whether a client was found
    // or chosen.
    QVERIFY(exact && *exact);
    QCOMPARE(found.text(QStringLiteral("ClientNo")), QStringLiteral("1000000002"));

    // the code of a client of another operator is not found, and the picker offers none
    QStringList offered{"<not shown>"};
    test::whenModal<TfrmSelectClient>([&](TfrmSelectClient *picker) { offered = test::columnTexts(picker->dtsSelect(), "ClientCode"); });
    Result<bool> hidden = masterdata::SelectClient(QStringLiteral("ClientCode"), QStringLiteral("0003"), QString(), found);
    QVERIFY(hidden);
    QVERIFY(!*hidden);
    // The data set still held client 0002 from the lookup before, so a call that ends without a
    // choice has to empty it.
    QVERIFY(found.isEmpty());
    // The list was preset to a placeholder, so an empty list here means that the picker did open
    // and had no rows.
    QCOMPARE(offered, QStringList());

    // The handler is set anew because each whenModal call serves one dialog run.
    test::whenModal<TfrmSelectClient>([&](TfrmSelectClient *picker) { offered = test::columnTexts(picker->dtsSelect(), "ClientCode"); });
    // No client has the code 000, but all three codes contain it. The picker therefore opens, and
    // it is the operator's condition that removes 0003.
    QVERIFY(masterdata::SelectClient(QStringLiteral("ClientCode"), QStringLiteral("000"), QString(), found));
    QCOMPARE(offered, QStringList({"0001", "0002"}));
}

// A client made by the clerk must be visible to the clerk at once, and the new grant is what
// brings it into the list.
void tst_PartyWindows::newClientIsGrantedToItsMaker()
{
    logInAsClerk();
    auto list = test::openModuleWindow<masterdata::TfrmClientInfo>(QStringLiteral("TfrmClientInfo"));
    test::whenModal<TfrmClientEdit>([](TfrmClientEdit *e) {
        test::typeInto(e, QStringLiteral("ClientName"), QStringLiteral("Newcomer"));
        e->suibtSave()->click();
    });
    list->tvxAction().bAdd->trigger();
    QCOMPARE(m_book.messages().texts(), QStringList({"Saving the data has succeeded!"}));
    // The grant is the user number between two letters P, the same form as in the seeded rows. An
    // empty value would instead open the client to every operator.
    QCOMPARE(value("SELECT OperatorRight FROM JBClient WHERE ClientName = 'Newcomer'").toString(), QStringLiteral("P002P"));
    // The next code is counted over all clients, not just the visible ones. The clerk sees 0001
    // and 0002 only, and counting from those would give 0003, which is taken.
    QCOMPARE(value("SELECT ClientCode FROM JBClient WHERE ClientName = 'Newcomer'").toString(), QStringLiteral("0004"));
    QCOMPARE(test::columnTexts(list->dtsBaseData(), QStringLiteral("ClientName")),
             QStringList({"Everyone", "Granted", "Newcomer"}));
    // After the save the new client is also the current row, so a following action applies to it.
    QCOMPARE(list->dtsBaseData().text(QStringLiteral("ClientName")), QStringLiteral("Newcomer"));
}

void tst_PartyWindows::selectSupplierFindsAnExactCodeWithoutDialog()
{
    // a picker that came up would run modally inside the call
    const test::ModalRun dialog = test::whenModal<QWidget>([](QWidget *modal) { modal->close(); });
    db::DataSet found;
    const Result<bool> hit = masterdata::SelectSupplier(QStringLiteral("SupplierCode"), QStringLiteral("0003"), QString(), found);
    // Checked before the value is read, so that a database error is reported with its text and not
    // as a missing supplier.
    QVERIFY2(hit, qPrintable(hit.error()));
    QVERIFY(*hit);
    // The handler closes whatever modal window appears, so an unwanted picker makes this check
    // fail instead of blocking the test.
    QVERIFY(!dialog.ran());
    QCOMPARE(found.rowCount(), 1);
    QCOMPARE(found.text(QStringLiteral("SupplierNo")), QStringLiteral("1000000003"));
    // The row found carries the amounts as well as the number: 500 is 5000000 at the scale of
    // 10000.
    QCOMPARE(test::atAmountScale(found.value(QStringLiteral("PreAmount"))), 5000000LL);
}

// The fragment "cme" lies inside "Acme", so the match is not limited to the start of the name. It
// fits both Acme suppliers, and the stop flag leaves one.
void tst_PartyWindows::selectSupplierOpensThePickerPrefilteredWithAFragment()
{
    QString searchBox;
    QStringList offered;
    test::whenModal<TfrmSelectSupplier>([&](TfrmSelectSupplier *picker) {
        searchBox = picker->suiCodeWhere()->text();
        offered = test::columnTexts(picker->dtsSelect(), QStringLiteral("SupplierName"));
        // Nothing is selected by hand: Acme is the only row offered, and the button takes it.
        picker->findChild<QPushButton *>(QStringLiteral("suibtSelect"))->click();
    });
    db::DataSet chosen;
    const Result<bool> picked = masterdata::SelectSupplier(QStringLiteral("SupplierName"), QStringLiteral("cme"), QString(), chosen);
    QVERIFY2(picked, qPrintable(picked.error()));
    QCOMPARE(searchBox, QStringLiteral("cme"));
    // the stopped supplier is not offered
    QCOMPARE(offered, QStringList({"Acme"}));
    QVERIFY(*picked);
    QCOMPARE(chosen.rowCount(), 1);
    QCOMPARE(chosen.text(QStringLiteral("SupplierNo")), QStringLiteral("1000000001"));
    // The chosen row has the balance column too, so a caller can read the amount owed without
    // another query.
    QVERIFY(chosen.hasField(QStringLiteral("NeedPay")));
}

// Three modal dialogs are nested here: the supplier editor, the employee picker opened from it,
// and the new employee editor opened from the picker. Each handler sets the next one just before
// the click that needs it.
void tst_PartyWindows::cancelledNewInAPickerChangesNothingOnTheCaller()
{
    auto list = test::openModuleWindow<masterdata::TfrmSupplierInfo>(QStringLiteral("TfrmSupplierInfo"));
    QVERIFY(list->dtsBaseData().locate(QStringLiteral("SupplierCode"), QStringLiteral("0003")));
    QStringList offered;
    QString salesmanShown;
    QVariant salesmanKept;
    test::whenModal<TfrmSupplierEdit>([&](TfrmSupplierEdit *e) {
        test::whenModal<TfrmSelectEmployee>([&](TfrmSelectEmployee *picker) {
            test::whenModal<TfrmEmployeeEdit>([](TfrmEmployeeEdit *newEmployee) {
                test::typeInto(newEmployee, QStringLiteral("EmployeeName"), QStringLiteral("Zhao"));
                newEmployee->suibtCancel()->click();
            });
            // Returns only after the new employee has been cancelled, so the names read next are
            // those the picker shows afterwards.
            picker->findChild<QPushButton *>(QStringLiteral("suibtAdd"))->click();
            offered = test::columnTexts(picker->dtsSelect(), QStringLiteral("EmployeeName"));
            picker->findChild<QPushButton *>(QStringLiteral("suibtQuit"))->click();
        });
        // This tool button beside the salesman field opens the employee picker.
        e->findChild<QToolButton *>(QStringLiteral("edtEmployeeNameButton"))->click();
        salesmanShown = test::fieldInput(e, QStringLiteral("EmployeeName"))->text();
        // The shown name and the stored number are separate values. Both are read, before the
        // editor is cancelled, because one could change without the other.
        salesmanKept = e->dtsBaseInfo().value(QStringLiteral("EmployeeNo"));
        e->suibtCancel()->click();
    });
    list->tvxAction().bEdit->trigger();
    // the picker offered the active salesmen only, and still does
    QCOMPARE(offered, QStringList({"Li"}));
    QCOMPARE(salesmanShown, QStringLiteral("Li"));
    QCOMPARE(salesmanKept.toString(), QStringLiteral("1000000001"));
    QCOMPARE(value("SELECT COUNT(*) FROM JBEmployee").toInt(), 2);
}

// Covers the defaults of a new employee and a rule that refuses the first save: a guide must have
// a shop. The same editor is then corrected and saved.
void tst_PartyWindows::newEmployeeTakesTheDepartmentAndTheNextCodeAndAGuideNeedsAShop()
{
    auto list = test::openModuleWindow<masterdata::TfrmEmployeeInfo>(QStringLiteral("TfrmEmployeeInfo"));
    QVERIFY(list);
    const QList<QTreeWidgetItem *> sales = list->suiTreeType()->findItems(QStringLiteral("Sales"), Qt::MatchRecursive);
    QCOMPARE(sales.size(), 1);
    // Emitting the signal runs the slots of a click without needing a mouse position. The
    // department clicked becomes the one proposed in the new employee.
    emit list->suiTreeType()->itemClicked(sales.first(), 0);
    bool shopShownForAGuide = false;
    test::whenModal<TfrmEmployeeEdit>([&](TfrmEmployeeEdit *e) {
        QCOMPARE(test::fieldInput(e, QStringLiteral("DepartmentName"))->text(), QStringLiteral("Sales"));
        QVERIFY(e->findChild<QCheckBox *>(QStringLiteral("chkCountermanFlag"))->isChecked());
        test::typeInto(e, QStringLiteral("EmployeeName"), QStringLiteral("Zhao"));
        auto *guide = e->findChild<QCheckBox *>(QStringLiteral("chkQTEmployeeFlag"));
        guide->click();
        // Asks for visibility relative to the editor, so the result depends on the shop box and
        // its parents up to the editor, not on whether the window is on screen.
        shopShownForAGuide = e->cmbShop()->isVisibleTo(e);
        e->suibtSave()->click();
        // Clears the flag again, which lifts the need for a shop, so the second save goes through
        // and ends the editor.
        guide->click();
        e->suibtSave()->click();
    });
    list->tvxAction().bAdd->trigger();
    QVERIFY(shopShownForAGuide);
    // The order shows that the first save was refused and the second accepted.
    QCOMPARE(m_book.messages().texts(),
             QStringList({"The shop of Shopping guide can not be empty", "Saving the data has succeeded!"}));
    QCOMPARE(value("SELECT EmployeeCode FROM JBEmployee WHERE EmployeeName = 'Zhao'").toString(), QStringLiteral("003"));
    // Nothing of the guide attempt may remain: the flag is 0 and no shop is stored, while the
    // department and the preset salesman flag are.
    QCOMPARE(value("SELECT COUNT(*) FROM JBEmployee WHERE EmployeeName = 'Zhao' AND DepartmentNo = '10000001' "
                   "AND CountermanFlag = 1 AND QTEmployeeFlag = 0 AND ShopNo IS NULL").toInt(),
             1);
}

void tst_PartyWindows::selectDepartmentReadsThePickedDepartmentOnly()
{
    db::DataSet department;
    // Cancelling the tree is not an error. The call still succeeds, and the data set without
    // fields is what tells the caller that nothing was picked.
    test::whenModal<frame::TfrmDepartMent>([](frame::TfrmDepartMent *tree) { tree->reject(); });
    QVERIFY(masterdata::SelectDepartment(department));
    QCOMPARE(department.fieldCount(), 0);

    test::whenModal<frame::TfrmDepartMent>([](frame::TfrmDepartMent *tree) {
        const QList<QTreeWidgetItem *> sales = tree->suitreeBase()->findItems(QStringLiteral("Sales"), Qt::MatchRecursive);
        QCOMPARE(sales.size(), 1);
        // A double click on a department picks it and ends the dialog; the signal is emitted
        // directly, as no real mouse event is needed.
        emit tree->suitreeBase()->itemDoubleClicked(sales.first(), 0);
    });
    QVERIFY(masterdata::SelectDepartment(department));
    QCOMPARE(department.rowCount(), 1);
    QCOMPARE(department.text(QStringLiteral("DepartmentCode")), QStringLiteral("001"));
}

// Supplies main with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_PartyWindows)
#include "tst_partywindows_db.moc"
