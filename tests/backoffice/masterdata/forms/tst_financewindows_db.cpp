/*
 * Drives the expense, payment account and stock in/out type windows through their own actions and
 * buttons, then compares the recorded messages, the stored rows and the user log. A window is
 * opened by class name, a handler for its modal dialog is set up, and the action that brings up
 * the dialog is triggered; the checks after the trigger expect the dialog to have finished. One
 * book session holds the database and the message recorder for the whole run. The same rows are
 * loaded before each test function and each data row, so the expected codes and counts come from
 * that row set plus whatever the test itself does.
 */
#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/query/TfrmFilterCondition.h"
#include "backoffice/frame/forms/types/TfrmExpenseType.h"
#include "backoffice/frame/forms/types/TypeWindows.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/finance/FinanceWindows.h"
#include "backoffice/masterdata/forms/finance/TfrmExepenseEdit.h"
#include "backoffice/masterdata/forms/finance/TfrmExpenseInfo.h"
#include "backoffice/masterdata/forms/finance/TfrmInOutTypeEdit.h"
#include "backoffice/masterdata/forms/finance/TfrmRePayEdit.h"
#include "backoffice/masterdata/forms/finance/TfrmSelectExpense.h"
#include "backoffice/masterdata/forms/parties/PickBox.h"
#include "backoffice/masterdata/forms/pick/SelectBaseNOrder.h"
#include "platform/db/Connection.h"

#include "backoffice/frame/forms/PartyModuleFixture.h"
#include "backoffice/masterdata/forms/MasterWindowDriver.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>
#include <optional>

using namespace tvx;
using masterdata::TfrmExepenseEdit;
using masterdata::TfrmInOutTypeEdit;
using masterdata::TfrmRePayEdit;
using masterdata::TfrmSelectExpense;

namespace {

// Expense types below the shipped Income (10001) and Payout (10002); item E01 is named by a
// bill line, so it is in use.
const QString FinanceRows = QStringLiteral(
    "DELETE FROM TstExpenseUse; DELETE FROM JBExpense; DELETE FROM JBSTInOutType;"
    "DELETE FROM JBExpenseType WHERE TypeNo NOT IN ('10001', '10002');"
    "DELETE FROM JBAccountDetail WHERE SysFlag = 0;"
    "INSERT INTO JBExpenseType (TypeNo, TypeCode, TypeName, ParentNo, AutoCode) VALUES "
    "('10000001', '003', 'Rent', '10002', '1000210000001'), ('10000002', '004', 'Interest', '10001', '1000110000002');"
    "INSERT INTO JBExpense (ExpenseNo, ExpenseCode, ExpenseName, TypeNo) VALUES "
    "('1000000001', 'E01', 'Office rent', '10000001'), ('1000000002', 'E02', 'Bank interest', '10000002'), "
    "('1000000003', 'E03', 'Commission', '10001');"
    "INSERT INTO TstExpenseUse (UseNo, ExpenseNo) VALUES (1, '1000000001');"
    "INSERT INTO JBSTInOutType (STInOutTypeNo, Name, InOutFlag, SysFlag) VALUES (1, 'Purchase return', 1, 1);"
    "INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, TypeNo, BeginAmount, Amount, SysFlag) "
    "VALUES ('1000000001', '101', 'Petty cash', '21120015', 1000, 1500, 0)");

// Finds a tree item at any depth by the start of its caption, so text after the caption, such as
// trailing blanks, does not spoil the match. The first hit wins and the result is null when
// nothing matches; a caption that is a prefix of another one could therefore return the wrong
// node.
QTreeWidgetItem *node(QTreeWidget *tree, const QString &caption)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(caption, Qt::MatchRecursive | Qt::MatchStartsWith);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// The private slots are run by Qt Test: initTestCase once, then init and cleanup around each test
// function and each row of its _data table, and cleanupTestCase at the end. A slot whose name ends
// in _data feeds the slot of the same name without that ending, so the two must be renamed
// together.
class tst_FinanceWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void expenseItemIsAddedChangedAndDeleted();
    void expenseEditorRefusals_data();
    void expenseEditorRefusals();
    void expenseListIsSearchedByTypeWithItsSubTypes();
    void systemRowsAreNotDeleted_data();
    void systemRowsAreNotDeleted();
    void expensePickerOpensOnTheBillsBranch_data();
    void expensePickerOpensOnTheBillsBranch();
    void stockInOutTypesAreNumberedFromOne();
    void accountBalanceFollowsTheOpeningBalance();

private:
    db::Connection &db() { return m_book.db(); }
    // A statement that fails gives the text "<error>" instead of a value, so a string comparison
    // shows the failure in its output.
    QVariant value(const QString &sql) { return test::scalarOf(db(), sql); }

    test::BookSession m_book;
};

// Opens the book with one extra table, TstExpenseUse, which plays the part of the bill line that
// names an expense item. It has to exist before init, because the row set begins by deleting from
// it. The window registrations come next, since the tests create their windows by class name
// through the registry.
void tst_FinanceWindows::initTestCase()
{
    const Status opened = m_book.open(
        QStringLiteral("finance"),
        QStringLiteral("CREATE TABLE TstExpenseUse (UseNo INTEGER NOT NULL PRIMARY KEY, ExpenseNo VARCHAR(20))"));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    masterdata::registerFinanceWindows();
    frame::RegisterTypeWindows();
}

// Loads three expense items: E01 under Rent, which is a child of Payout; E02 under Interest, a
// child of Income; and E03 on Income itself. The user log is emptied as well, because tests
// compare exact numbers of log rows.
void tst_FinanceWindows::init()
{
    const Status started = m_book.startTest(FinanceRows);
    QVERIFY2(started.ok(), qPrintable(started.error()));
    QVERIFY(db().execute(QStringLiteral("DELETE FROM XTUserLog")).ok());
}

void tst_FinanceWindows::cleanup() { m_book.endTest(); }

void tst_FinanceWindows::cleanupTestCase() { m_book.close(); }

// Follows items through add, change and delete in one list window. The list stays on the Payout
// branch throughout, which is why E02 and E03 appear in none of its expected contents.
void tst_FinanceWindows::expenseItemIsAddedChangedAndDeleted()
{
    auto list = test::openModuleWindow<masterdata::TfrmExpenseInfo>(QStringLiteral("TfrmExpenseInfo"));
    QVERIFY(list);
    QTreeWidget *tree = list->suiTreeType();
    QTreeWidgetItem *payout = node(tree, QStringLiteral("Payout"));
    QVERIFY(payout);
    QCOMPARE(payout->child(0)->text(0), QStringLiteral("Rent"));
    // Selecting an item from code does not raise itemClicked, so the signal is emitted by hand.
    // E01 hangs on Rent, not on Payout, so finding it here shows that a branch lists the items of
    // its sub-types too.
    emit tree->itemClicked(payout, 0);
    QCOMPARE(test::columnTexts(list->dtsBaseData(), QStringLiteral("ExpenseCode")), QStringList({"E01"}));

    // The handler has to be in place before bAdd is triggered, as the editor is modal and the
    // checks after the trigger rely on its work being done.
    test::whenModal<TfrmExepenseEdit>([](TfrmExepenseEdit *e) {
        // the type of the tree node comes with the new item
        QCOMPARE(e->typeBox()->edit()->text().trimmed(), QStringLiteral("Payout"));
        test::typeInto(e, QStringLiteral("ExpenseCode"), QStringLiteral("E10"));
        test::typeInto(e, QStringLiteral("ExpenseName"), QStringLiteral("Parking"));
        // With this box checked a successful save leaves the editor open for another item.
        e->suichkContinue()->setChecked(true);
        e->suibtSave()->click();
        // the next item has its type picked afresh
        QVERIFY(e->isVisible());
        QCOMPARE(e->typeBox()->edit()->text(), QString());
        test::typeInto(e, QStringLiteral("ExpenseCode"), QStringLiteral("E11"));
        test::typeInto(e, QStringLiteral("ExpenseName"), QStringLiteral("Fuel"));
        // E11 has no type yet, so this save is refused and the typed values stay in place for the
        // later one.
        e->suibtSave()->click();
        QVERIFY(e->isVisible());
        // The picker is opened from inside the editor, so its handler is set up here, just before
        // the type box's button is clicked.
        test::whenModal<frame::TfrmExpenseType>([](frame::TfrmExpenseType *picker) {
            QTreeWidgetItem *rent = node(picker->suitreeBase(), QStringLiteral("Rent"));
            QVERIFY(rent);
            emit picker->suitreeBase()->itemDoubleClicked(rent, 0);
        });
        e->typeBox()->button()->click();
        QCOMPARE(e->typeBox()->edit()->text(), QStringLiteral("Rent"));
        // Unchecked, so that the last save also closes the editor; nothing in this handler cancels
        // it.
        e->suichkContinue()->setChecked(false);
        e->suibtSave()->click();
    });
    list->tvxAction().bAdd->trigger();
    // In order: E10 saved, E11 refused for its missing type, E11 saved after the pick.
    QCOMPARE(m_book.messages().texts(), QStringList({"Saving the data has succeeded!", "The type can not be empty!",
                                               "Saving the data has succeeded!"}));
    // E10 kept the type of the clicked node, Payout (10002), while E11 has the picked one, Rent
    // (10000001).
    QCOMPARE(value("SELECT TypeNo FROM JBExpense WHERE ExpenseCode = 'E10'").toString(), QStringLiteral("10002"));
    QCOMPARE(value("SELECT TypeNo FROM JBExpense WHERE ExpenseCode = 'E11'").toString(), QStringLiteral("10000001"));
    // After the editor closes, the list stands on the item added last.
    QCOMPARE(list->dtsBaseData().text(QStringLiteral("ExpenseCode")), QStringLiteral("E11"));

    // The recorder keeps adding to its list, so it is emptied here to let the next comparison
    // start with the edit.
    m_book.messages().messages.clear();
    // The edit and delete actions work on the list's current row, so the row is located first.
    QVERIFY(list->dtsBaseData().locate(QStringLiteral("ExpenseCode"), QStringLiteral("E10")));
    test::whenModal<TfrmExepenseEdit>([](TfrmExepenseEdit *e) {
        test::typeInto(e, QStringLiteral("ExpenseName"), QStringLiteral("Car park"));
        e->suibtSave()->click();
    });
    list->tvxAction().bEdit->trigger();
    QCOMPARE(value("SELECT ExpenseName FROM JBExpense WHERE ExpenseCode = 'E10'").toString(), QStringLiteral("Car park"));
    QCOMPARE(value("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent = 'Modify Expense/Income edit'").toInt(), 1);

    // an item that a bill names stays; a free one goes
    for (const char *code : {"E01", "E10"}) {
        // E01 is asked about and then refused because TstExpenseUse names it. E10 is asked about
        // and removed with no further message, which gives three messages after the one from the
        // edit.
        QVERIFY(list->dtsBaseData().locate(QStringLiteral("ExpenseCode"), QLatin1String(code)));
        list->tvxAction().bDeleteOrder->trigger();
    }
    QCOMPARE(m_book.messages().texts(), QStringList({"Saving the data has succeeded!", "Are you sure to delete the data? ",
                                               "The data has set up the business relation, it can not be deleted.",
                                               "Are you sure to delete the data? "}));
    QCOMPARE(value("SELECT COUNT(*) FROM JBExpense WHERE ExpenseCode IN ('E01', 'E10')").toInt(), 1);
    QStringList left = test::columnTexts(list->dtsBaseData(), QStringLiteral("ExpenseCode"));
    // Sorted because the order of the list is not what is being tested.
    left.sort();
    QCOMPARE(left, QStringList({"E01", "E11"}));
}

// Each row has a single defect, so the message it expects can come from that defect alone. The
// column "typed" tells whether a tree node is clicked first to give the new item a type.
void tst_FinanceWindows::expenseEditorRefusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("no code") << "" << "Parking" << true << "The code can not be empty!";
    QTest::newRow("no name") << "E10" << "" << true << "The name can not be empty!";
    QTest::newRow("no type") << "E10" << "Parking" << false << "The type can not be empty!";
    // E02 is already stored, so "e02" shows that codes are compared without regard to case. The
    // message repeats the code as it was typed.
    QTest::newRow("code of another item, other case")
        << "e02" << "Parking" << true << "saving data has failed. The same code exists!\ne02";
}

// A refused save must leave the editor open with its row still being inserted, and must store
// nothing.
void tst_FinanceWindows::expenseEditorRefusals()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(bool, typed);
    QFETCH(QString, message);
    auto list = test::openModuleWindow<masterdata::TfrmExpenseInfo>(QStringLiteral("TfrmExpenseInfo"));
    // Without this click the new item starts with no type, which is the case the "no type" row
    // needs.
    if (typed)
        emit list->suiTreeType()->itemClicked(node(list->suiTreeType(), QStringLiteral("Payout")), 0);
    // Capturing by reference works because the handler runs during the trigger below, while the
    // fetched values are still in scope.
    test::whenModal<TfrmExepenseEdit>([&](TfrmExepenseEdit *e) {
        // An empty text sends no keys, so for the "no code" and "no name" rows the box stays as
        // the new item left it.
        test::typeInto(e, QStringLiteral("ExpenseCode"), code);
        test::typeInto(e, QStringLiteral("ExpenseName"), name);
        e->suibtSave()->click();
        QVERIFY(e->isVisible());
        QCOMPARE(e->dtsBaseInfo().state(), db::DataSetState::Insert);
        // The refused save did not close the editor, so it is cancelled to let the trigger return.
        e->suibtCancel()->click();
    });
    list->tvxAction().bAdd->trigger();
    // Only the first message is compared. If none was recorded, value(0) gives a default entry and
    // the comparison fails instead of reading past the end.
    QCOMPARE(m_book.messages().messages.value(0).text, message);
    // Three is the number of items loaded by init.
    QCOMPARE(value("SELECT COUNT(*) FROM JBExpense").toInt(), 3);
}

// Searches by a type that has a sub-type. Income must bring E03, which is on Income itself, and
// E02, which is on its child Interest, but not E01 from the Payout branch.
void tst_FinanceWindows::expenseListIsSearchedByTypeWithItsSubTypes()
{
    auto list = test::openModuleWindow<masterdata::TfrmExpenseInfo>(QStringLiteral("TfrmExpenseInfo"));
    test::whenModal<frame::TfrmFilterCondition>([](frame::TfrmFilterCondition *d) {
        auto *field = d->findChild<QComboBox *>(QStringLiteral("cmbFieldName"));
        field->setCurrentIndex(field->findText(QStringLiteral("Type")));
        // A second modal level: the type picker opens over the filter dialog when btSelectType is
        // clicked, so its handler is set up before that click.
        test::whenModal<frame::TfrmExpenseType>([](frame::TfrmExpenseType *picker) {
            emit picker->suitreeBase()->itemDoubleClicked(node(picker->suitreeBase(), QStringLiteral("Income")), 0);
        });
        d->findChild<QPushButton *>(QStringLiteral("btSelectType"))->click();
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("edtValue"))->text(), QStringLiteral("Income"));
        d->findChild<QPushButton *>(QStringLiteral("suitbAdd"))->click();
        d->findChild<QPushButton *>(QStringLiteral("suitbSave"))->click();
    });
    list->tvxAction().bQuery->trigger();
    // A refused condition would show up as a message; the recorded texts are joined into the
    // failure output.
    QVERIFY2(m_book.messages().messages.isEmpty(), qPrintable(m_book.messages().texts().join(u'|')));
    QStringList found = test::columnTexts(list->dtsBaseData(), QStringLiteral("ExpenseCode"));
    found.sort();
    QCOMPARE(found, QStringList({"E02", "E03"}));
}

// Rows 001 and 002 are not inserted by this test's row set. They survive its clean-up, which
// deletes only accounts with SysFlag 0. Stock type 1 is inserted with SysFlag 1.
void tst_FinanceWindows::systemRowsAreNotDeleted_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("table");
    QTest::newRow("payment account") << "TfrmRePayTypeInfo" << "AccSubjectNo" << "001" << "JBAccountDetail";
    QTest::newRow("payment method") << "TfrmBalanceType" << "AccSubjectNo" << "002" << "JBAccountDetail";
    QTest::newRow("stock in/out type") << "TfrmInOutTypeInFo" << "STInOutTypeNo" << "1" << "JBSTInOutType";
}

void tst_FinanceWindows::systemRowsAreNotDeleted()
{
    QFETCH(QString, window);
    QFETCH(QString, keyField);
    QFETCH(QString, key);
    QFETCH(QString, table);
    // The window class differs from row to row, so the list is held by the base class, which gives
    // access to the data set and the actions used here.
    auto list = test::openModuleWindow<frame::TfrmRootBaseInfo>(window);
    QVERIFY(list);
    // Counted beforehand instead of fixed in the test, because JBAccountDetail also holds rows
    // that the row set did not put there.
    const int before = value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    QVERIFY(list->dtsBaseData().locate(keyField, key));
    list->tvxAction().bDeleteOrder->trigger();
    // not even asked
    QCOMPARE(m_book.messages().texts(), QStringList({"System administrator's data can not be deleted!"}));
    QCOMPARE(m_book.messages().lastTitle(), QStringLiteral("Error!"));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), before);
    // A refused delete must leave no trace in the user log either.
    QCOMPARE(value("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent LIKE 'Delete%'").toInt(), 0);
}

// The codes are listed in ascending order, as the test sorts the picker's rows before comparing
// them and then chooses the last one.
void tst_FinanceWindows::expensePickerOpensOnTheBillsBranch_data()
{
    QTest::addColumn<bool>("income");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("income bill") << true << "Income" << QStringList{"E02", "E03"};
    QTest::newRow("any other bill") << false << "Payout" << QStringList{"E01"};
}

// The kind of bill reaches the picker through the shared context and not as an argument, so the
// flag must be set before SelectExpense is called.
void tst_FinanceWindows::expensePickerOpensOnTheBillsBranch()
{
    QFETCH(bool, income);
    QFETCH(QString, branch);
    QFETCH(QStringList, codes);
    frame::context().ExpensePickIncome = income;
    test::whenModal<TfrmSelectExpense>([&](TfrmSelectExpense *d) {
        QCOMPARE(d->suiTreeSelect()->currentItem()->text(0).trimmed(), branch);
        QVERIFY(d->suiTreeSelect()->hasFocus());
        db::DataSet &rows = d->dtsSelect();
        // Sorting makes last() predictable: E03 for the income bill and E01 for the other.
        rows.sort({{QStringLiteral("ExpenseCode")}});
        QCOMPARE(test::columnTexts(rows, QStringLiteral("ExpenseCode")), codes);
        rows.last();
        // Accepts the current row; the caller below must receive that same row.
        d->Choose();
    });
    db::DataSet row;
    const Result<bool> chosen =
        masterdata::SelectExpense(QStringLiteral("ExpenseCode"), QString(), QStringLiteral("1=1"), row);
    // Two separate answers: ok() tells whether the call worked, and the value inside tells whether
    // something was chosen.
    QVERIFY2(chosen.ok(), qPrintable(chosen.error()));
    QVERIFY(*chosen);
    QCOMPARE(row.text(QStringLiteral("ExpenseCode")), codes.last());
    // the hand-over value is read once
    QVERIFY(!frame::context().ExpensePickIncome);
}

// Starts from an empty table, so the numbers given to new types can be checked from 1 upwards.
void tst_FinanceWindows::stockInOutTypesAreNumberedFromOne()
{
    QVERIFY(db().execute(QStringLiteral("DELETE FROM JBSTInOutType")).ok());
    auto list = test::openModuleWindow<frame::TfrmRootBaseInfo>(QStringLiteral("TfrmInOutTypeInFo"));
    // Adds one type through the editor, with a refused save first and, when a new name is given, a
    // second save on the same row. The flag serves both as the id of the button to click and as
    // the value expected in InOutFlag.
    const auto addType = [&](const QString &name, int flag, const QString &renamed) {
        test::whenModal<TfrmInOutTypeEdit>([=](TfrmInOutTypeEdit *e) {
            test::typeInto(e, QStringLiteral("Name"), name);
            e->suibtSave()->click();  // no type chosen
            e->rgpInOutFlag()->button(flag)->click();
            e->suibtSave()->click();
            // the editor stays on the saved type: a second save changes it
            QVERIFY(e->isVisible());
            if (!renamed.isEmpty()) {
                test::typeInto(e, QStringLiteral("Name"), renamed);
                e->suibtSave()->click();
            }
            // Saving leaves this editor open, so cancelling is what ends it; what was saved before
            // stays stored.
            e->suibtCancel()->click();
        });
        list->tvxAction().bAdd->trigger();
    };
    addType(QStringLiteral("Gift"), 1, QStringLiteral("Gifts"));
    addType(QStringLiteral("Sample"), 0, QString());

    // Gift gives a refusal, a save and a second save for the new name; Sample gives a refusal and
    // one save.
    QCOMPARE(m_book.messages().texts(), QStringList({"Please choose In-and-Out Warehouse Type !", "Saving the data has succeeded!",
                                               "Saving the data has succeeded!", "Please choose In-and-Out Warehouse Type !",
                                               "Saving the data has succeeded!"}));
    const auto rows = db().query(
        QStringLiteral("SELECT STInOutTypeNo, Name, InOutFlag, SysFlag FROM JBSTInOutType ORDER BY STInOutTypeNo"));
    QVERIFY(rows);
    // Three successful saves made two rows, so renaming Gift to Gifts changed row 1 and did not
    // insert another.
    QCOMPARE(test::columnTexts(*rows, QStringLiteral("STInOutTypeNo")), QStringList({"1", "2"}));
    QCOMPARE(test::columnTexts(*rows, QStringLiteral("Name")), QStringList({"Gifts", "Sample"}));
    QCOMPARE(test::columnTexts(*rows, QStringLiteral("InOutFlag")), QStringList({"1", "0"}));
    // Types entered by the operator are not system rows, unlike the loaded type with SysFlag 1
    // whose deletion is refused.
    QCOMPARE(test::columnTexts(*rows, QStringLiteral("SysFlag")), QStringList({"0", "0"}));
    // Two entries for three saves: the rename is not logged as another addition.
    QCOMPARE(value("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent = 'Add Other in-and-out warehouse types edit'")
                 .toInt(),
             2);
    QCOMPARE(list->dtsBaseData().rowCount(), 2);

    // a type opened again shows its kind
    QVERIFY(list->dtsBaseData().locate(QStringLiteral("Name"), QStringLiteral("Gifts")));
    test::whenModal<TfrmInOutTypeEdit>([](TfrmInOutTypeEdit *e) {
        QCOMPARE(test::fieldInput(e, QStringLiteral("Name"))->text(), QStringLiteral("Gifts"));
        QCOMPARE(e->rgpInOutFlag()->checkedId(), 1);
        e->suibtCancel()->click();
    });
    list->tvxAction().bEdit->trigger();
}

// Changing the opening balance must move the current balance by the same difference and not
// overwrite it. Petty cash starts with an opening balance of 1000 and a balance of 1500.
void tst_FinanceWindows::accountBalanceFollowsTheOpeningBalance()
{
    auto list = test::openModuleWindow<frame::TfrmRootBaseInfo>(QStringLiteral("TfrmRePayTypeInfo"));
    QVERIFY(list->dtsBaseData().locate(QStringLiteral("AccSubjectCode"), QStringLiteral("101")));
    test::whenModal<TfrmRePayEdit>([](TfrmRePayEdit *e) {
        auto *types = e->findChild<QComboBox *>(QStringLiteral("cmbTypeNo"));
        QCOMPARE(types->count(), 3);  // none, then the children of the cash and bank subject
        QCOMPARE(types->itemText(1), QStringLiteral("现金"));
        QCOMPARE(types->itemText(2), QStringLiteral("银行存款"));
        // The account's type 21120015 is the first child, right after the empty entry.
        QCOMPARE(types->currentIndex(), 1);
        e->findChild<QDoubleSpinBox *>(QStringLiteral("spnBeginAmount"))->setValue(1200);
        // After this save the editor goes on to a new account, so the steps below fill in account
        // 102.
        e->suichkContinue()->setChecked(true);
        e->suibtSave()->click();
        // a new account: its balance is its opening balance; its type is asked for
        test::typeInto(e, QStringLiteral("AccSubjectCode"), QStringLiteral("102"));
        test::typeInto(e, QStringLiteral("AccSubjectName"), QStringLiteral("Safe"));
        e->findChild<QDoubleSpinBox *>(QStringLiteral("spnBeginAmount"))->setValue(300.25);
        types->setCurrentIndex(0);
        // setCurrentIndex does not raise activated, which a combo box sends only on a user's
        // choice, so the signal is emitted by hand.
        emit types->activated(0);
        e->suibtSave()->click();
        // Entry 2 is the second child, stored as 21120016 when the account is saved.
        types->setCurrentIndex(2);
        emit types->activated(2);
        e->suichkContinue()->setChecked(false);
        e->suibtSave()->click();
    });
    list->tvxAction().bEdit->trigger();
    QCOMPARE(m_book.messages().texts(), QStringList({"Saving the data has succeeded!", "The Type of account can not be empty!",
                                               "Saving the data has succeeded!"}));
    // The opening balance rose from 1000 to 1200, so the balance goes from 1500 to 1700, which is
    // 17000000 at four decimals. Comparing rounded whole numbers keeps floating-point noise out.
    QCOMPARE(test::atAmountScale(value("SELECT Amount FROM JBAccountDetail WHERE AccSubjectCode = '101'")), 17000000LL);
    // A new account has no movements, so 300.25 becomes its balance: 3002500 at four decimals.
    QCOMPARE(test::atAmountScale(value("SELECT Amount FROM JBAccountDetail WHERE AccSubjectCode = '102'")), 3002500LL);
    QCOMPARE(value("SELECT TypeNo FROM JBAccountDetail WHERE AccSubjectCode = '102'").toString(),
             QStringLiteral("21120016"));
    QCOMPARE(value("SELECT SysFlag FROM JBAccountDetail WHERE AccSubjectCode = '102'").toInt(), 0);
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(tst_FinanceWindows)
#include "tst_financewindows_db.moc"
