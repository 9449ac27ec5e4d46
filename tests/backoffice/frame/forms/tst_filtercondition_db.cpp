/*
 * Drives the query-condition dialog over a real database and checks what the operator's clicks
 * leave behind: condition rows, a WHERE text with bound values, and a readable explanation. The
 * field definitions come from XTFCondition rows inserted once before the tests; each test starts
 * with an empty condition set. Most tests show the dialog without blocking and watch m_conditions,
 * the data set that the dialog appends to and deletes from. The last test goes through
 * ShowFilterDialog instead, which blocks, so its clicks are queued beforehand with whenShown.
 */
#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "backoffice/frame/forms/query/ConditionPickers.h"
#include "backoffice/frame/forms/query/ShowFilterDialog.h"
#include "backoffice/frame/forms/query/TfrmFilterCondition.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include "platform/db/DataSet.h"
#include "support/BookSession.h"
#include "support/ModalDriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

using namespace tvx;
using frame::TfrmFilterCondition;

namespace testwindows {

// A list window whose module offers filter fields.
class TfrmQcList : public frame::TfrmRootMDI {
    Q_OBJECT
public:
    // The field rows for this window are stored under ModuleNo 'frmQcList', the class name without
    // its leading T.
    explicit TfrmQcList(QWidget *parent = nullptr) : TfrmRootMDI(parent) { setWindowTitle("Qc list"); }
};

} // namespace testwindows

using testwindows::TfrmQcList;

class tst_FilterCondition : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void addedConditionsBecomeTheWhereExplanationAndValues();
    void comparisonsFollowTheDataType_data();
    void comparisonsFollowTheDataType();
    void valueInputFollowsTheTypeValue();
    void aRegisteredPickerFillsTheKeyAndTheShownText();
    void refusedInputsAppendNothing_data();
    void refusedInputsAppendNothing();
    void aDemandedFieldMustHaveACondition();
    void deleteAndClearRemoveConditions();
    void showFilterDialogKeepsTheWindowsConditions();

private:
    db::Connection &db() { return m_book.db(); }
    // QVERIFY2 returns from this helper and not from its caller. A failed statement marks the test
    // as failed, but the caller's next lines still run.
    void exec(const QString &sql) { QVERIFY2(db().execute(sql).ok(), qPrintable(sql)); }
    db::DataSet fieldsOf(const QString &moduleNo);
    db::DataSet emptyConditions();
    std::unique_ptr<TfrmFilterCondition> dialogFor(const QString &moduleNo);
    // Runs `steps` on the query-condition dialog once the window's modal dialog is up.
    void whenShown(std::function<void(TfrmFilterCondition &)> steps);

    static void chooseField(TfrmFilterCondition &d, const QString &fieldsName);
    static void chooseOperator(TfrmFilterCondition &d, const QString &key);
    static void typeValue(TfrmFilterCondition &d, const QString &text);
    static void click(TfrmFilterCondition &d, const char *button);
    // Finds a control by its object name. QVERIFY cannot be used in a function that returns a
    // value, so a wrong name ends the whole run through qFatal instead of handing out a null
    // pointer.
    template <typename W>
    static W *child(TfrmFilterCondition &d, const char *name)
    {
        W *w = d.findChild<W *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

    test::BookSession m_book;
    db::DataSet m_fields;
    // Shared between test and dialog: rows added or removed by clicks are read back here, and
    // moving its current row decides what the dialog's delete button removes.
    db::DataSet m_conditions;
};

void tst_FilterCondition::initTestCase()
{
    const Status opened = m_book.open(QStringLiteral("filter"));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    // An operator without any right: the dialog serves the window that opened it.
    exec("INSERT INTO JBUser (UserNo, UserCode, UserName, SystemFlag) VALUES ('002', 'clerk', 'Clerk', 0)");
    // DataType decides which comparisons are offered and TypeValue which value control is shown.
    // CheckFlag and ClientNo share DataType 5 but differ in TypeValue, so one gets a list and the
    // other a text or picker input. Weird carries a pair the dialog does not know. ClientCode of
    // frmQcDemand is the one field with DemandFlag 1.
    exec("INSERT INTO XTFCondition (ModuleNo, FieldsName, CFieldName, DataType, TypeValue, DemandFlag) VALUES "
         "('frmQcList', 'a.ClientName', 'Client name', 1, 1, 0), "
         "('frmQcList', 'a.Price', 'Price', 2, 1, 0), "
         "('frmQcList', 'a.BuildDate', 'Build date', 3, 2, 0), "
         "('frmQcList', 'a.CheckFlag', 'State', 5, 34, 0), "
         "('frmQcList', 'a.ClientNo', 'Client', 5, 11, 0), "
         "('frmQcList', 'a.AutoCode', 'Client type', 4, 22, 0), "
         "('frmQcList', 'a.Weird', 'Weird', 9, 99, 0), "
         "('frmQcDemand', 'a.Name', 'Name', 1, 1, 0), "
         "('frmQcDemand', 'a.ClientCode', 'Client code', 1, 1, 1)");
}

void tst_FilterCondition::init()
{
    // The field rows from initTestCase have to survive startTest, because fieldsOf reads them a
    // few lines below. The operator is set afterwards, so these values hold whatever startTest
    // puts into the context.
    const Status started = m_book.startTest();
    QVERIFY2(started.ok(), qPrintable(started.error()));
    frame::context().CurrentUserNo = "002";
    frame::context().CurrentUserCode = "clerk";
    frame::context().CurrentUserName = "Clerk";
    m_fields = fieldsOf("frmQcList");
    m_conditions = emptyConditions();
}

void tst_FilterCondition::cleanup()
{
    // The picker registry outlives a test, and the picker test registers a lambda that refers to
    // its own local variables. Clearing it here, which QTest does after a failed test too, keeps
    // later tests from calling into a finished function and lets them see kind 11 without a
    // picker.
    frame::ConditionPickers::instance().set(11, {});
    m_book.endTest();
}

void tst_FilterCondition::cleanupTestCase() { m_book.close(); }

db::DataSet tst_FilterCondition::fieldsOf(const QString &moduleNo)
{
    auto fields = db().query("SELECT * FROM XTFCondition WHERE ModuleNo = :M ORDER BY FieldsName", {{"M", moduleNo}});
    if (!fields)
        qFatal("%s", qPrintable(fields.error()));
    return *fields;
}

db::DataSet tst_FilterCondition::emptyConditions()
{
    auto rows = frame::OpenConditionRows(db());
    if (!rows)
        qFatal("%s", qPrintable(rows.error()));
    return *rows;
}

std::unique_ptr<TfrmFilterCondition> tst_FilterCondition::dialogFor(const QString &moduleNo)
{
    // The fields must be loaded before the dialog is built from them. show() returns at once, so
    // the test body can click and compare in sequence, and the visibility checks on child controls
    // have a shown parent to rely on.
    m_fields = fieldsOf(moduleNo);
    auto dialog = std::make_unique<TfrmFilterCondition>(m_fields, m_conditions, db().dialect());
    dialog->show();
    return dialog;
}

void tst_FilterCondition::whenShown(std::function<void(TfrmFilterCondition &)> steps)
{
    // Must be called before the code that opens the modal dialog, since that code does not return
    // until the dialog closes. The steps are captured by value because they run after this
    // function has returned. If they leave the dialog open, for instance after a failed check, the
    // Cancel click releases the blocked caller.
    test::whenModal<TfrmFilterCondition>([steps](TfrmFilterCondition *dialog) {
        steps(*dialog);
        if (dialog->isVisible())
            click(*dialog, "suitbCancel");
    });
}

void tst_FilterCondition::chooseField(TfrmFilterCondition &d, const QString &fieldsName)
{
    auto *box = child<QComboBox>(d, "cmbFieldName");
    // Looks up the item by its data, the stored FieldsName, and not by the caption shown. An
    // unknown name gives index -1, which clears the selection, so a typing error shows up later as
    // a missing field.
    box->setCurrentIndex(box->findData(fieldsName));
}

void tst_FilterCondition::chooseOperator(TfrmFilterCondition &d, const QString &key)
{
    auto *box = child<QComboBox>(d, "cmbOperator");
    // The key is the operator's stored name, not the English text in the box: "大于等于" is the item
    // that reads "greater than or egual to".
    box->setCurrentIndex(box->findData(key));
}

void tst_FilterCondition::typeValue(TfrmFilterCondition &d, const QString &text)
{
    auto *edit = child<QLineEdit>(d, "edtValue");
    // keyClicks types at the cursor, so text left from an earlier condition has to go first.
    edit->clear();
    QTest::keyClicks(edit, text);
}

void tst_FilterCondition::click(TfrmFilterCondition &d, const char *button)
{
    QTest::mouseClick(child<QPushButton>(d, button), Qt::LeftButton);
}

void tst_FilterCondition::addedConditionsBecomeTheWhereExplanationAndValues()
{
    auto d = dialogFor("frmQcList");
    QCOMPARE(d->windowTitle(), "The condition of query setting");
    QVERIFY(d->isVisible());

    chooseField(*d, "a.ClientName");
    // Choosing a text field preselects "containing", so this condition is added without touching
    // the operator box.
    QCOMPARE(child<QComboBox>(*d, "cmbOperator")->currentText(), "containing");
    // The quote would break the statement if it were pasted into the SQL, and the percent sign
    // would act as a wildcard if it were bound as it is. Both are checked at the end of the test.
    typeValue(*d, "O'B%");
    click(*d, "suitbAdd");

    chooseField(*d, "a.Price");
    chooseOperator(*d, "大于等于");
    typeValue(*d, "10.5");
    // The joint belongs to the condition being added and links it to the one before. "Or" set here
    // therefore appears between Client name and Price, and "And" set below between Price and
    // State.
    child<QComboBox>(*d, "suiComboBox1")->setCurrentText("Or");
    click(*d, "suitbAdd");

    chooseField(*d, "a.CheckFlag");
    child<QComboBox>(*d, "cmbValue")->setCurrentIndex(1);
    child<QComboBox>(*d, "suiComboBox1")->setCurrentText("And");
    click(*d, "suitbAdd");
    QCOMPARE(m_conditions.rowCount(), 3);
    // A list value is kept twice: CValue holds the text for the operator, CValue1 the key that
    // goes to the database. The second list entry is "Pending" with key "0".
    QCOMPARE(m_conditions.value(2, "CValue").toString(), "Pending");
    QCOMPARE(m_conditions.value(2, "CValue1").toString(), "0");
    QCOMPARE(m_conditions.value(1, "OperatorC").toString(), "greater than or egual to");

    click(*d, "suitbSave");
    QVERIFY(d->IsOK());
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(m_book.messages().messages.isEmpty());
    // The explanation words a comparison more briefly than the row does: "greater than or egual
    // to" loses its "to", and equality on a code becomes a colon. The joint of the first condition
    // is left out.
    QCOMPARE(d->FilterExplain(),
             " [Client name containing O'B%] Or [Price greater than or egual 10.5] And [State: Pending] ");
    const frame::SqlCondition &where = d->FilterString();
    QVERIFY2(!where.text.contains("O'B"), qPrintable(where.text));
    QVERIFY2(where.text.contains(") Or (") && where.text.contains(") and ("), qPrintable(where.text));
    const auto &values = where.params.entries();
    QCOMPARE(int(values.size()), 3);
    // Typed O'B% becomes O'B\% once the percent sign is escaped, and then gets a wildcard on each
    // side for "containing": %O'B\%%. The quote needs no escaping in a bound value.
    QCOMPARE(values[0].second.toString(), "%O'B\\%%");
    QCOMPARE(values[1].second.toDouble(), 10.5);
    QCOMPARE(values[2].second.toString(), "0");
}

void tst_FilterCondition::comparisonsFollowTheDataType_data()
{
    // The texts are compared as a list, so their order in the box counts as well. A field of
    // unknown type offers nothing, which leaves the current text empty; refusedInputsAppendNothing
    // relies on the same field for its missing comparison.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("text") << "a.ClientName"
                          << QStringList{"egual to", "containing", "not egual to", "not containing", "left containing",
                                         "right containing"}
                          << "containing";
    QTest::newRow("number") << "a.Price"
                            << QStringList{"egual to", "greater than", "greater than or egual to", "less than",
                                           "less than or egual to", "not egual to"}
                            << "egual to";
    QTest::newRow("date") << "a.BuildDate" << QStringList{"be part of"} << "be part of";
    QTest::newRow("code") << "a.CheckFlag" << QStringList{"egual to"} << "egual to";
    QTest::newRow("type code") << "a.AutoCode" << QStringList{"egual to"} << "egual to";
    QTest::newRow("unknown kind") << "a.Weird" << QStringList{} << "";
}

void tst_FilterCondition::comparisonsFollowTheDataType()
{
    QFETCH(QString, field);
    QFETCH(QStringList, texts);
    QFETCH(QString, chosen);
    auto d = dialogFor("frmQcList");
    chooseField(*d, field);
    auto *box = child<QComboBox>(*d, "cmbOperator");
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    QCOMPARE(shown, texts);
    QCOMPARE(box->currentText(), chosen);
}

void tst_FilterCondition::valueInputFollowsTheTypeValue()
{
    auto d = dialogFor("frmQcList");
    auto *edit = child<QLineEdit>(*d, "edtValue");
    auto *button = child<QPushButton>(*d, "btSelectType");
    auto *list = child<QComboBox>(*d, "cmbValue");
    auto *dates = child<QWidget>(*d, "pnlValue");

    chooseField(*d, "a.BuildDate");
    QVERIFY(dates->isVisible() && !edit->isVisible() && !list->isVisible() && !button->isVisible());
    // The proposed range ends today and starts 15 days earlier; on 20 June it would run from 5
    // June to 20 June.
    QCOMPARE(child<QDateEdit>(*d, "dteStart")->date(), QDate::currentDate().addDays(-15));
    QCOMPARE(child<QDateEdit>(*d, "dteEnd")->date(), QDate::currentDate());
    child<QDateEdit>(*d, "dteStart")->setDate(QDate(2024, 2, 1));
    child<QDateEdit>(*d, "dteEnd")->setDate(QDate(2024, 2, 29));
    click(*d, "suitbAdd");
    // One date condition fills three columns: the joined text for display, and the two bounds
    // separately so that each can be used as a value of its own.
    QCOMPARE(m_conditions.value(0, "CValue").toString(), "2024-02-01 To 2024-02-29");
    QCOMPARE(m_conditions.value(0, "CValue1").toString(), "2024-02-01");
    QCOMPARE(m_conditions.value(0, "CValue2").toString(), "2024-02-29");
    QCOMPARE(m_conditions.value(0, "Operator").toString(), QStringLiteral("属于"));

    chooseField(*d, "a.CheckFlag");
    QVERIFY(list->isVisible() && !dates->isVisible() && !edit->isVisible());
    QCOMPARE(list->itemText(0), "Audited");
    QCOMPARE(list->itemData(0).toString(), "1");

    // Without a registered client picker the client is typed; a field chosen next starts empty.
    chooseField(*d, "a.ClientNo");
    QVERIFY(edit->isVisible() && !edit->isReadOnly() && !button->isVisible() && !list->isVisible());
    typeValue(*d, "C0001");
    chooseField(*d, "a.ClientName");
    QVERIFY(edit->text().isEmpty());

    // A kind the dialog does not know is entered as text, not with the list shown before.
    chooseField(*d, "a.CheckFlag");
    chooseField(*d, "a.Weird");
    QVERIFY(edit->isVisible() && !list->isVisible());
}

void tst_FilterCondition::aRegisteredPickerFillsTheKeyAndTheShownText()
{
    std::optional<frame::PickedConditionValue> answer = frame::PickedConditionValue{"C0007", "Acme Ltd"};
    QWidget *pickerParent = nullptr;
    // The lambda holds answer by reference, so resetting it further down changes what the next
    // click on the button returns. The picker is registered before the field is chosen, because
    // that choice decides between a read-only edit with a button and free typing.
    frame::ConditionPickers::instance().set(11, [&](QWidget *parent) {
        pickerParent = parent;
        return answer;
    });
    auto d = dialogFor("frmQcList");
    chooseField(*d, "a.ClientNo");
    auto *edit = child<QLineEdit>(*d, "edtValue");
    QVERIFY(edit->isReadOnly() && child<QPushButton>(*d, "btSelectType")->isVisible());

    click(*d, "btSelectType");
    QCOMPARE(pickerParent, d.get());
    QCOMPARE(edit->text(), "Acme Ltd");
    click(*d, "suitbAdd");
    QCOMPARE(m_conditions.value(0, "CValue1").toString(), "C0007");
    QCOMPARE(m_conditions.value(0, "CValue").toString(), "Acme Ltd");

    // Picking nothing empties both, so nothing can be added.
    answer.reset();
    click(*d, "btSelectType");
    QVERIFY(edit->text().isEmpty());
    click(*d, "suitbAdd");
    // The one row is the Acme condition added earlier; the refused click left it alone and added
    // nothing.
    QCOMPARE(m_conditions.rowCount(), 1);
    QCOMPARE(m_book.messages().lastText(), "The  Condition data can not be empty!");
}

void tst_FilterCondition::refusedInputsAppendNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // In the first two cases the value "x" is acceptable in itself, so the refusal can come only
    // from the missing field or comparison. The third shows that blanks count as empty. In the
    // fourth, "12a" can be typed into the edit and is turned down on adding.
    QTest::newRow("no field") << "" << "x" << "Please choose the Condition name! ";
    QTest::newRow("no comparison") << "a.Weird" << "x" << "Please choose the Comparison code! ";
    QTest::newRow("blank text") << "a.ClientName" << "   " << "The  Condition data can not be empty!";
    QTest::newRow("not a number") << "a.Price" << "12a" << "You did not input figure! Please input figure! ";
}

void tst_FilterCondition::refusedInputsAppendNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    auto d = dialogFor("frmQcList");
    if (!field.isEmpty())
        chooseField(*d, field);
    typeValue(*d, value);
    click(*d, "suitbAdd");
    QCOMPARE(m_conditions.rowCount(), 0);
    // Exactly one message: checking stops at the first thing that is wrong.
    QCOMPARE(m_book.messages().messages.size(), 1);
    QCOMPARE(m_book.messages().lastText(), message);
    QCOMPARE(m_book.messages().lastTitle(), "Hint");
    QCOMPARE(m_book.messages().messages.last().icon, frame::MessageIcon::Information);
}

void tst_FilterCondition::aDemandedFieldMustHaveACondition()
{
    auto d = dialogFor("frmQcDemand");
    chooseField(*d, "a.Name");
    typeValue(*d, "x");
    click(*d, "suitbAdd");
    click(*d, "suitbSave");
    // The demand is checked on saving, not on adding. The refusal leaves the dialog open with the
    // Name condition in place, so the operator needs to add just the missing one.
    QVERIFY(d->isVisible());
    QVERIFY(!d->IsOK());
    QCOMPARE(m_book.messages().lastText(),
             "Query condition [a.ClientCode] must be an adding condition! \n please add it into query condition!");
    QCOMPARE(m_conditions.rowCount(), 1);

    chooseField(*d, "a.ClientCode");
    typeValue(*d, "K1");
    click(*d, "suitbAdd");
    click(*d, "suitbSave");
    QVERIFY(d->IsOK());
    // Conditions appear in the order they were added, not in field order: fieldsOf sorts
    // a.ClientCode before a.Name. The joint box was not touched, so its default "And" links them.
    QCOMPARE(d->FilterExplain(), " [Name containing x] And [Client code containing K1] ");
}

void tst_FilterCondition::deleteAndClearRemoveConditions()
{
    auto d = dialogFor("frmQcList");
    chooseField(*d, "a.ClientName");
    for (const char *v : {"one", "two", "three"}) {
        typeValue(*d, v);
        click(*d, "suitbAdd");
    }
    // Delete works on the current row of the shared data set. With row 1 current, "two" goes and
    // "three" moves up from row 2 to row 1.
    m_conditions.setCurrentRow(1);
    click(*d, "suibtDelete");
    QCOMPARE(m_conditions.rowCount(), 2);
    QCOMPARE(m_conditions.value(1, "CValue").toString(), "three");
    click(*d, "suibtClear");
    QCOMPARE(m_conditions.rowCount(), 0);
    // Deleting from an empty set leaves nothing to undo, and saving without conditions is
    // accepted: the dialog reports OK with an empty WHERE.
    click(*d, "suibtDelete");
    click(*d, "suitbSave");
    QVERIFY(d->IsOK());
    QVERIFY(d->FilterString().isEmpty());
}

void tst_FilterCondition::showFilterDialogKeepsTheWindowsConditions()
{
    TfrmQcList window;
    db::DataSet conditions; // the window's, not opened yet
    // Filled with leftovers on purpose. After a cancelled dialog both outputs must be empty, or
    // the window would go on filtering by an old condition.
    frame::SqlCondition where{"stale", {{"x", 1}}};
    QString explain = "stale";

    whenShown([](TfrmFilterCondition &d) {
        chooseField(d, "a.ClientName");
        typeValue(d, "abc");
        click(d, "suitbAdd");
        click(d, "suitbCancel");
    });
    // Cancel still returns true. It empties the WHERE and the explanation but keeps the added row
    // in the window's data set, where the second call finds it.
    QVERIFY(frame::ShowFilterDialog(window, conditions, where, explain));
    QVERIFY(where.isEmpty() && where.params.isEmpty());
    QVERIFY(explain.isEmpty());
    QCOMPARE(conditions.rowCount(), 1);

    // Starts at -1 so that steps which did not run can be told from a dialog that opened with 0
    // rows.
    int listed = -1;
    whenShown([&listed](TfrmFilterCondition &d) {
        listed = d.dtsQuery().rowCount();
        click(d, "suitbSave");
    });
    QVERIFY(frame::ShowFilterDialog(window, conditions, where, explain));
    QCOMPARE(listed, 1);
    QCOMPARE(explain, " [Client name containing abc] ");
    QCOMPARE(where.params.entries().size(), size_t(1));
    // Running the text proves that the database accepts it together with its values. The table
    // needs the alias a because the field names are stored as "a.ClientName" and the like. The
    // count itself does not matter here.
    auto found = db().query("SELECT COUNT(*) AS n FROM JBClient a WHERE " + where.text, where.params);
    QVERIFY2(found.ok(), qPrintable(found.error()));
    QVERIFY(m_book.messages().messages.isEmpty());
}

QTEST_MAIN(tst_FilterCondition)
#include "tst_filtercondition_db.moc"
