/*
 * Exercises a list window and its record editor together on a test table, from the toolbar action
 * through the modal editor to the stored row, the operation log and the refreshed list. Two small
 * window classes set up the generic bases for that table, with a type tree beside the list.
 * Actions that open a modal window block, so each test queues its clicks with whenModal before
 * triggering the action. Message boxes are recorded and answered by m_messages, which lets tests
 * compare the exact sequence of texts. The later tests cover search, export, the column settings
 * stored in XTSqlField, and updates coming from other windows.
 */
#include "backoffice/frame/forms/base/LogFailureBox.h"
#include "backoffice/frame/forms/base/TableChanges.h"
#include "backoffice/frame/forms/data/DataGridColumns.h"
#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"
#include "backoffice/frame/forms/data/TfrmRootSet.h"
#include "backoffice/frame/forms/data/TfrmSetColumns.h"
#include "backoffice/frame/forms/query/TfrmFilterCondition.h"
#include "backoffice/frame/forms/types/TfrmTypeEdit.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"
#include "shared/routines/MessageBoxes.h"

#include "support/OperationLogGone.h"

#include "PartyModuleFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace tvx;

namespace testwindows {

// Editor for one party. The base class supplies saving, cancelling and the edit mode; this class
// adds three bound fields, the type of a new record and the check on the name.
class TfrmTstPartyEdit : public frame::TfrmRootSet {
    Q_OBJECT
public:
    explicit TfrmTstPartyEdit(QWidget *parent = nullptr) : TfrmRootSet(parent)
    {
        setWindowTitle("Party Edit");
        // Names the column that gets a proposed code, four characters wide. Leaving the code field
        // empty on a new record therefore stores "0004" after "0003".
        setCodeFieldName("PartyCode");
        setNewCodeLength(4);
        auto *form = new QFormLayout(pnlBody());
        form->addRow("Code", code = new QLineEdit);
        form->addRow("Name", name = new QLineEdit);
        form->addRow(stop = new QCheckBox("Not used"));
        // Each binding ties a control to a column of the edited record, so the tests can type into
        // the controls and find the result in the table. The controls belong to the body panel
        // through its layout.
        dsBaseInfo().bind(code, "PartyCode");
        dsBaseInfo().bind(name, "PartyName");
        dsBaseInfo().bind(stop, "StopFlag");
    }
    // Puts the type chosen in the list's tree into a new record, after the base class has done its
    // part. An existing record keeps the type it has, whatever the tree shows.
    void IniForm() override
    {
        TfrmRootSet::IniForm();
        if (EditFlag() == frame::EditFlagAdd)
            dtsBaseInfo().setValue("TypeNo", TypeNoValue());
    }
    QLineEdit *code;
    QLineEdit *name;
    QCheckBox *stop;

protected:
    // A name made of blanks counts as empty. The hint is shown before false is returned, so the
    // caller has no message of its own to give for this.
    bool CheckRecord() override
    {
        if (!name->text().trimmed().isEmpty())
            return true;
        frame::ShowHintBox("The name of party can not be empty");
        return false;
    }
};

// The list window for the same table, with a type tree and the editor attached.
class TfrmTstPartyInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT
public:
    explicit TfrmTstPartyInfo(QWidget *parent = nullptr) : TfrmRootBaseInfo(parent)
    {
        setWindowTitle("Parties");
        setMTableName("TstParty");
        setTypeTree("TstPartyType", "TypeNo", "TypeName", "ParentNo", TypeTreeLoading::ByAutoCode);
        // The editor is a child of the list and is used again for each add, edit and view. Tests
        // may therefore look at list->editor after it has closed, as long as the list exists.
        setRootSetForm(editor = new TfrmTstPartyEdit(this));
    }
    TfrmTstPartyEdit *editor;
};

} // namespace testwindows

using namespace testwindows;

class tst_ListWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void columnsComeFromTheDictionary();
    void addProposesTheCodeAndGoesOnAdding();
    void modifyWritesTheRowAndViewChangesNothing();
    void aSaveWhoseLogFailsKeepsTheRecordAndTellsOnce();
    void deleteRefusals_data();
    void deleteRefusals();
    void duplicateCodeIsRefusedNamingTheCode();
    void cancelledNewChangesNothing();
    void emptyListAndMissingOrganisationCode();
    void typeTreeNarrowsTheListAndTypesTheNewRecord();
    void searchKeepsTheFixedCondition();
    void exportWritesTheGrid();
    void exportOfAnEmptyListHintsAndWritesNothing();
    void saveInterfaceStoresOrderAndWidths();
    void setColumnsIsForTheAdministrator();
    void setColumnsBrowsesTheKeys();
    void editorFocusesTheFirstFieldAndAsksOnlyAfterAChange();
    void listAndTreeFollowWritesOfOtherWindows();
    void flagsShowAsCheckBoxes();

private:
    db::Connection &db() { return m_book.db(); }
    std::unique_ptr<TfrmTstPartyInfo> openList(const QString &where = "1=1");
    // A failed query gives the text "<error>", so a comparison of strings shows the failure
    // instead of an empty value.
    QVariant value(const QString &sql, const db::Params &params = {})
    {
        auto v = db().scalar(sql, params);
        return v ? *v : QVariant("<error>");
    }
    // Counts exact matches. The expected texts are built from an action word and the window title:
    // "Add " and "Party Edit" for the editor, "Delete" and "Parties" followed directly by the
    // record key for the list.
    int logRows(const QString &content)
    {
        return value("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent = :c", {{"c", content}}).toInt();
    }
    QStringList texts(const db::DataSet &rows, const QString &field)
    {
        QStringList list;
        for (int r = 0; r < rows.rowCount(); ++r)
            list << rows.value(r, field).toString();
        return list;
    }

    test::BookSession m_book;
    // Points into m_book and is set by init(), so it is null until the first test starts.
    test::MessageRecorder *m_messages = nullptr;
};

void tst_ListWindow::initTestCase()
{
    const Status created = test::openPartyBook(m_book, QStringLiteral("lists"));
    QVERIFY2(created.ok(), qPrintable(created.error()));
}

void tst_ListWindow::init()
{
    // Each test begins with the same three parties, codes 0001 to 0003, and counts such as 3, 4 or
    // 5 rows below rest on that.
    const Status started = m_book.startTest(test::TstPartyRows);
    QVERIFY2(started.ok(), qPrintable(started.error()));
    m_messages = &m_book.messages();
}

// Some tests change more than the party rows: the column dictionary, the logged-in operator or the
// organisation number in the context. Later tests expect the initial state of these, so endTest
// and the next startTest have to restore them too.
void tst_ListWindow::cleanup() { m_book.endTest(); }

void tst_ListWindow::cleanupTestCase() { m_book.close(); }

std::unique_ptr<TfrmTstPartyInfo> tst_ListWindow::openList(const QString &where)
{
    auto list = std::make_unique<TfrmTstPartyInfo>();
    // The condition has to be in place before show(), because the rows are there as soon as show()
    // returns. The default 1=1 lets every row through, and 1=2 none.
    list->setBWhere(where);
    list->show();
    return list;
}

void tst_ListWindow::columnsComeFromTheDictionary()
{
    auto list = openList();
    const QList<grid::GridColumn> columns = list->dbgBaseInfo()->columns();
    QStringList fields, captions;
    QList<int> widths, tags;
    QList<bool> visible;
    for (const grid::GridColumn &c : columns) {
        fields << c.field;
        captions << c.caption;
        widths << c.width;
        tags << c.tag;
        visible << c.visible;
    }
    // The order follows the dictionary. Key and Memo are hidden from the operator but still take
    // up a column, so column indexes in the tests count them.
    QCOMPARE(fields, QStringList({"PartyNo", "PartyCode", "PartyName", "TypeName", "Memo"}));
    QCOMPARE(captions, QStringList({"Key", "Party code", "Party name", "Type", "Memo"}));
    QCOMPARE(widths, QList<int>({80, 75, 90, 100, 120}));  // a user width of 0 shows 90 wide
    QCOMPARE(tags, QList<int>({1, 2, 3, 4, 5}));
    QCOMPARE(visible, QList<bool>({false, true, true, true, false}));
    QCOMPARE(list->dbgBaseInfo()->frozenColumns(), 2);
    QCOMPARE(texts(list->dtsBaseData(), "PartyName"), QStringList({"Alpha", "Beta's", "Gamma"}));
    QCOMPARE(list->BTableKey(), "PartyNo");
    QVERIFY(m_messages->messages.isEmpty());

    // a key without dictionary columns leaves the grid's columns as they were
    QVERIFY(!frame::initDbGrid(*list->dbgBaseInfo(), "frmMissing"));
    QCOMPARE(list->dbgBaseInfo()->columns().size(), 5);
    QCOMPARE(m_messages->texts(), QStringList({"Cannot find the SQl sentense of this module!"}));
    QCOMPARE(m_messages->messages.first().icon, frame::MessageIcon::Error);
}

void tst_ListWindow::addProposesTheCodeAndGoesOnAdding()
{
    auto list = openList();
    TfrmTstPartyEdit *editor = list->editor;
    // Queued first, because trigger() below returns only when the editor has closed. Checks that
    // need the open editor have to stand inside the callback.
    test::whenModal<TfrmTstPartyEdit>([this](TfrmTstPartyEdit *e) {
        QTest::keyClicks(e->name, "Delta");
        // With this box ticked, a save leaves the editor open on a further new record. It is
        // unticked before the second save so that the editor closes and trigger() returns.
        e->suichkContinue()->setChecked(true);
        e->suibtSave()->click();
        // the next record starts as a copy of the saved one, without key and code
        QVERIFY(e->isVisible());
        QCOMPARE(e->EditFlag(), frame::EditFlagAdd);
        QCOMPARE(e->code->text(), QString());
        QCOMPARE(e->name->text(), "Delta");
        QVERIFY(e->dtsBaseInfo().isNull("PartyNo"));
        // The copied name "Delta" is still in the field; selecting it makes the typed text replace
        // it.
        e->name->selectAll();
        QTest::keyClicks(e->name, "Epsilon");
        e->suichkContinue()->setChecked(false);
        e->name->setFocus();
        // F5 saves just as the button does, here with the focus in a field.
        QTest::keyClick(e->name, Qt::Key_F5);
    });
    list->tvxAction().bAdd->trigger();

    QVERIFY(!editor->isVisible());
    QCOMPARE(m_messages->texts(), QStringList({"Saving the data has succeeded!", "Saving the data has succeeded!"}));
    const auto rows = db().query("SELECT PartyNo, PartyCode, PartyName, DownLogNo FROM TstParty "
                                 "WHERE PartyCode IN ('0004', '0005') ORDER BY PartyCode");
    QVERIFY(rows);
    // Both records got a key and a code of their own although neither was typed. The counter
    // continues from the table's largest value, 7, giving 8 and then 9.
    QCOMPARE(texts(*rows, "PartyNo"), QStringList({"1000000004", "1000000005"}));
    QCOMPARE(texts(*rows, "PartyName"), QStringList({"Delta", "Epsilon"}));
    QCOMPARE(texts(*rows, "DownLogNo"), QStringList({"8", "9"}));
    QCOMPARE(logRows("Add Party Edit"), 2);
    // the list shows the new rows at once, on the last one saved
    QCOMPARE(list->dtsBaseData().rowCount(), 5);
    QCOMPARE(list->dtsBaseData().text("PartyName"), "Epsilon");
}

void tst_ListWindow::modifyWritesTheRowAndViewChangesNothing()
{
    auto list = openList();
    // Edit opens the list's current row, so locating the record chooses what will be edited.
    QVERIFY(list->dtsBaseData().locate("PartyCode", "0002"));
    test::whenModal<TfrmTstPartyEdit>([](TfrmTstPartyEdit *e) {
        QCOMPARE(e->name->text(), "Beta's");
        e->name->selectAll();
        QTest::keyClicks(e->name, "Bravo");
        e->suibtSave()->click();
    });
    list->tvxAction().bEdit->trigger();
    QCOMPARE(value("SELECT PartyName FROM TstParty WHERE PartyNo = '1000000002'").toString(), "Bravo");
    // stamped with the table's largest counter + 1
    QCOMPARE(value("SELECT DownLogNo FROM TstParty WHERE PartyNo = '1000000002'").toInt(), 8);
    QCOMPARE(list->dtsBaseData().text("PartyName"), "Bravo");
    QCOMPARE(logRows("Modify Party Edit"), 1);

    list->dtsBaseData().locate("PartyCode", "0001");
    test::whenModal<TfrmTstPartyEdit>([](TfrmTstPartyEdit *e) {
        QCOMPARE(e->name->text(), "Alpha");
        // In view mode the fields and the save button are disabled. A disabled field cannot take
        // the focus, so the keys are sent to Cancel: F5 must neither save nor close, while Escape
        // closes.
        QVERIFY(!e->suibtSave()->isEnabled());
        QVERIFY(!e->name->isEnabled());
        QVERIFY(!e->stop->isEnabled());
        e->suibtCancel()->setFocus();
        QTest::keyClick(e->suibtCancel(), Qt::Key_F5);
        QVERIFY(e->isVisible());
        QTest::keyClick(e->suibtCancel(), Qt::Key_Escape);
    });
    // Emits the grid's signal directly in place of a mouse double-click; this opens the record for
    // viewing.
    emit list->dbgBaseInfo()->rowDoubleClicked(0);
    QCOMPARE(list->dtsBaseData().text("PartyCode"), "0001");
    // The counter is still 4. A write would have stamped it with a new number, so this shows that
    // viewing did not save.
    QCOMPARE(value("SELECT DownLogNo FROM TstParty WHERE PartyNo = '1000000001'").toInt(), 4);
    QCOMPARE(m_messages->texts(), QStringList({"Saving the data has succeeded!"}));  // no close question
}

void tst_ListWindow::aSaveWhoseLogFailsKeepsTheRecordAndTellsOnce()
{
    auto list = openList();
    test::whenModal<TfrmTstPartyEdit>([this](TfrmTstPartyEdit *e) {
        QTest::keyClicks(e->name, "Delta");
        // The editor stays open, so that only the save writes while the log is away.
        e->suichkContinue()->setChecked(true);
        {
            // The log is gone just for the life of this object. The inner block ends right after
            // the save, so closing the editor and counting log rows later find the log in place
            // again.
            const test::OperationLogGone gone(db());
            QVERIFY(gone.ok());
            e->suibtSave()->click();
        }
        // The untouched follow-up record counts as unchanged, so Cancel closes the editor without
        // a question and the message list stays at two entries.
        e->suichkContinue()->setChecked(false);
        e->suibtCancel()->click();
    });
    list->tvxAction().bAdd->trigger();

    QVERIFY(!list->editor->isVisible());
    // A failing log does not undo the save. The failure is told first and once, then the success,
    // and the record is in both table and list.
    QCOMPARE(m_messages->texts(),
             QStringList({QString::fromLatin1(frame::WriteLogFailedText), "Saving the data has succeeded!"}));
    QCOMPARE(m_messages->messages.first().title, "Error!");
    QCOMPARE(value("SELECT PartyName FROM TstParty WHERE PartyCode = '0004'").toString(), "Delta");
    QCOMPARE(list->dtsBaseData().text("PartyName"), "Delta");
    // The missing entry is not written afterwards either.
    QCOMPARE(logRows("Add Party Edit"), 0);
}

void tst_ListWindow::deleteRefusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<int>("logged");

    const QString question = "Are you sure to delete the data? ";
    // The four rows tell the order of the checks by their messages. A system record is refused
    // before any question, so its list lacks the question. A record in use is asked about first
    // and refused afterwards. A log entry is expected only where the row really goes.
    QTest::newRow("free row") << "0001" << true << QStringList{question} << 2 << 1;
    QTest::newRow("answered No") << "0001" << false << QStringList{question} << 3 << 0;
    QTest::newRow("row in use: not logged")
        << "0002" << true << QStringList{question, "The data has set up the business relation, it can not be deleted."}
        << 3 << 0;
    QTest::newRow("delivered with the system: not even asked")
        << "0003" << true << QStringList{"System administrator's data can not be deleted!"} << 3 << 0;
}

void tst_ListWindow::deleteRefusals()
{
    QFETCH(QString, code);
    QFETCH(bool, answerYes);
    QFETCH(QStringList, messages);
    QFETCH(int, rowsLeft);
    QFETCH(int, logged);
    auto list = openList();
    QVERIFY(list->dtsBaseData().locate("PartyCode", code));
    // Read before the action, because after a deletion the current row is another record and its
    // key would not match the log entry.
    const QString key = list->dtsBaseData().text("PartyNo");
    // The recorder gives this answer to the question box, so no callback is needed for it.
    m_messages->answer = answerYes ? frame::MessageAnswer::Yes : frame::MessageAnswer::No;

    list->tvxAction().bDeleteOrder->trigger();

    QCOMPARE(m_messages->texts(), messages);
    QCOMPARE(value("SELECT COUNT(*) FROM TstParty").toInt(), rowsLeft);
    QCOMPARE(list->dtsBaseData().rowCount(), rowsLeft);
    QCOMPARE(logRows("DeleteParties" + key), logged);
    // Three rows left means nothing was deleted, and then the list must still stand on the record
    // it was asked about.
    if (rowsLeft == 3)
        QCOMPARE(list->dtsBaseData().text("PartyCode"), code);
    else
        QCOMPARE(list->dtsBaseData().text("PartyCode"), "0002");  // the row that took its place
}

void tst_ListWindow::duplicateCodeIsRefusedNamingTheCode()
{
    auto list = openList();
    test::whenModal<TfrmTstPartyEdit>([](TfrmTstPartyEdit *e) {
        QTest::keyClicks(e->code, "0002");
        QTest::keyClicks(e->name, "Copy");
        e->suibtSave()->click();
        // After the refused save the editor stays open with the record still being edited and
        // without a key, so the operator can correct the code and try again.
        QVERIFY(e->isVisible());
        QVERIFY(e->dtsBaseInfo().state() != db::DataSetState::Browse);
        QVERIFY(e->dtsBaseInfo().isNull("PartyNo"));
        e->suibtCancel()->click();
    });
    list->tvxAction().bAdd->trigger();
    // Two messages: the refusal with the code on its second line, then the close question, since
    // the record remains unsaved. The recorder's Yes lets the editor close.
    QCOMPARE(m_messages->texts(), QStringList({"saving data has failed. The same code exists!\n0002",
                                               "The data haven't been saved .,are you sure to exit?"}));
    QCOMPARE(m_messages->messages.first().title, "Error!");
    QCOMPARE(value("SELECT COUNT(*) FROM TstParty").toInt(), 3);
    QCOMPARE(logRows("Add Party Edit"), 0);
}

void tst_ListWindow::cancelledNewChangesNothing()
{
    auto list = openList();
    QVERIFY(list->dtsBaseData().locate("PartyCode", "0002"));
    // A requery would reset the grid's model. Counting resets shows that cancelling does not
    // reload the list at all, which a check of the rows alone could not tell.
    QSignalSpy resets(list->dbgBaseInfo()->model(), &QAbstractItemModel::modelReset);
    test::whenModal<TfrmTstPartyEdit>([](TfrmTstPartyEdit *e) {
        QTest::keyClicks(e->name, "Never saved");
        e->name->setFocus();
        QTest::keyClick(e->name, Qt::Key_Escape);  // the close question is answered Yes
    });
    list->tvxAction().bAdd->trigger();
    QVERIFY(!list->editor->isVisible());
    QVERIFY(!list->editor->RecordSaved());
    QCOMPARE(resets.size(), 0);
    QCOMPARE(list->dtsBaseData().text("PartyCode"), "0002");
    QCOMPARE(list->dtsBaseData().rowCount(), 3);
    QCOMPARE(value("SELECT COUNT(*) FROM TstParty").toInt(), 3);
    QCOMPARE(logRows("Add Party Edit"), 0);
}

void tst_ListWindow::emptyListAndMissingOrganisationCode()
{
    auto list = openList("1=2");
    QVERIFY(list->dtsBaseData().isEmpty());
    // An empty result still gets its columns from the dictionary.
    QCOMPARE(list->dbgBaseInfo()->columns().size(), 5);
    // Without a current record, view, edit and delete return quietly. No callback is queued for
    // them, so an editor opening here would block the test.
    list->View();
    list->tvxAction().bEdit->trigger();
    list->tvxAction().bDeleteOrder->trigger();
    QVERIFY(m_messages->messages.isEmpty());

    // A new record cannot be started without the organisation number. The refusal comes before the
    // editor opens, so trigger() returns at once.
    frame::context().OrgDptNo.clear();
    list->tvxAction().bAdd->trigger();  // no editor opens, so nothing waits for it
    QCOMPARE(m_messages->texts(), QStringList({"请在本单位信息中设置机构标志"}));
    QVERIFY(!list->editor->isVisible());
}

void tst_ListWindow::typeTreeNarrowsTheListAndTypesTheNewRecord()
{
    auto list = openList();
    QTreeWidget *tree = list->suiTreeType();
    // isVisibleTo asks about the panel relative to the list window, so the result does not depend
    // on the window itself being on screen.
    QVERIFY(list->Panel1()->isVisibleTo(list.get()));
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    QCOMPARE(root->childCount(), 2);
    QTreeWidgetItem *retail = root->child(0);
    QCOMPARE(retail->text(0), "Retail");
    QCOMPARE(retail->child(0)->text(0), "Corner shop");  // 16 characters: under the 8 before it

    // The tree's signal is emitted by hand in place of a click. It filters the list and also
    // remembers the type that new records will receive.
    emit tree->itemClicked(retail, 0);
    QCOMPARE(texts(list->dtsBaseData(), "PartyName"), QStringList({"Alpha", "Beta's"}));
    QCOMPARE(list->BTypeNoValue(), "10000001");
    test::whenModal<TfrmTstPartyEdit>([](TfrmTstPartyEdit *e) {
        // The type travels from the tree through the list to the editor, and IniForm writes it
        // into the record. The query after the save confirms that it reached the table.
        QCOMPARE(e->TypeNoValue(), "10000001");
        QTest::keyClicks(e->name, "Typed");
        e->suibtSave()->click();
    });
    list->tvxAction().bAdd->trigger();
    QCOMPARE(value("SELECT TypeNo FROM TstParty WHERE PartyName = 'Typed'").toString(), "10000001");
    QCOMPARE(list->dtsBaseData().rowCount(), 3);  // the requery keeps the tree's condition

    // The root stands for no type: the filter is lifted, giving the three initial parties and the
    // new one, and the remembered type is empty again.
    emit tree->itemClicked(root, 0);
    QCOMPARE(list->dtsBaseData().rowCount(), 4);
    QCOMPARE(list->BTypeNoValue(), QString());
}

void tst_ListWindow::searchKeepsTheFixedCondition()
{
    auto list = openList("a.SysFlag = 0");
    QCOMPARE(list->dtsBaseData().rowCount(), 2);
    // "Gamma" matches the operator's "Or" but not the window's own condition.
    test::whenModal<frame::TfrmFilterCondition>([](frame::TfrmFilterCondition *d) {
        auto *field = d->findChild<QComboBox *>("cmbFieldName");
        auto *joint = d->findChild<QComboBox *>("suiComboBox1");
        auto *text = d->findChild<QLineEdit *>("edtValue");
        auto *add = d->findChild<QPushButton *>("suitbAdd");
        // The search becomes "alp" Or "gam", and the window's own condition must hold for the
        // whole of it. Without brackets, fixed And alp Or gam would let Gamma in through the last
        // part. The lower-case "alp" also shows that matching ignores case.
        for (const char *fragment : {"alp", "gam"}) {
            field->setCurrentIndex(field->findText("Party name"));
            joint->setCurrentIndex(joint->findText(QString(fragment) == "alp" ? "And" : "Or"));
            text->setText(fragment);
            add->click();
        }
        d->findChild<QPushButton *>("suitbSave")->click();
    });
    list->tvxAction().bQuery->trigger();
    QCOMPARE(texts(list->dtsBaseData(), "PartyName"), QStringList({"Alpha"}));
    QVERIFY2(m_messages->messages.isEmpty(), qPrintable(m_messages->texts().join('|')));

    list->RequeryData();  // a requery keeps the search
    QCOMPARE(list->dtsBaseData().rowCount(), 1);

    // and the operator's sort
    QVERIFY(list->OpenList({}));
    list->dtsBaseData().sort({{"PartyName", Qt::DescendingOrder}});
    list->RequeryData();
    QCOMPARE(texts(list->dtsBaseData(), "PartyName"), QStringList({"Beta's", "Alpha"}));
}

void tst_ListWindow::exportWritesTheGrid()
{
    QTemporaryDir dir;
    auto list = openList();
    const QString chosen = dir.filePath("parties");
    // The name edit exists only in Qt's own file dialog, where it can be found by object name.
    // accept is not public in QFileDialog, so it is called by name through the meta-object.
    test::whenModal<QFileDialog>([&dir](QFileDialog *d) {
        d->setDirectory(dir.path());
        d->findChild<QLineEdit *>("fileNameEdit")->setText("parties");
        QMetaObject::invokeMethod(d, "accept");
    });
    list->tvxAction().bExcel->trigger();
    // The name was entered without an extension; the export adds ".xls".
    QFile file(chosen + ".xls");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(2).toHex(), QByteArray("0908"));  // the worksheet's first record
    QVERIFY(m_messages->messages.isEmpty());
}

void tst_ListWindow::exportOfAnEmptyListHintsAndWritesNothing()
{
    QTemporaryDir dir;
    auto list = openList("1=2");
    // If the file dialog comes up, it is answered with a valid name. A missing file afterwards is
    // then due to the empty list and not to a cancelled choice.
    test::whenModal<QFileDialog>([&dir](QFileDialog *d) {
        d->setDirectory(dir.path());
        d->findChild<QLineEdit *>("fileNameEdit")->setText("parties");
        QMetaObject::invokeMethod(d, "accept");
    });
    list->tvxAction().bExcel->trigger();
    QCOMPARE(m_messages->texts(), QStringList({"No data can be export"}));
    QCOMPARE(m_messages->lastTitle(), "Hint!");
    QVERIFY(!QFile::exists(dir.filePath("parties.xls")));
}

void tst_ListWindow::saveInterfaceStoresOrderAndWidths()
{
    // Turns the stored settings into one text per column: position, field, caption, width and
    // visibility, such as "1 PartyName Party name 90 1". A failed query gives an empty list.
    const auto order = [this] {
        auto rows = db().query("SELECT SerialNo, SqFieldName, CClientName, ClientWidth, ClientVisibleFlag "
                               "FROM XTSqlField WHERE DataNo = 'frmTstPartyInfo' ORDER BY SerialNo");
        QStringList list;
        for (int r = 0; rows && r < rows->rowCount(); ++r)
            list << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(rows->value(r, "SerialNo").toString(), rows->value(r, "SqFieldName").toString(),
                             rows->value(r, "CClientName").toString(), rows->value(r, "ClientWidth").toString(),
                             rows->value(r, "ClientVisibleFlag").toString());
        return list;
    };
    const QStringList before = order();
    QAction *save = nullptr;
    {
        auto list = openList();
        QHeaderView *header = list->dbgBaseInfo()->view()->horizontalHeader();
        save = list->dbgBaseInfo()->findChild<QAction *>("SaveInterface");
        QVERIFY(save);

        // The action stays available to an ordinary operator, but triggering it gives the hint and
        // writes nothing. The right is checked at that moment, so logging in again below is enough
        // for the same window.
        test::logInAs("002", "clerk", "Clerk");
        save->trigger();
        QCOMPARE(m_messages->texts(), QStringList({"Only system administrator can use this function!"}));
        QCOMPARE(m_messages->lastTitle(), "Hint!");
        QCOMPARE(order(), before);

        test::logInAs("001", "system", "Administrator");
        // moveSection takes positions on screen, whereas resizeSection takes the column's original
        // index. The name column moves from position 2 to 0; index 1 is still PartyCode, now at
        // position 2, and that is the column which becomes 120 wide.
        header->moveSection(2, 0);  // the name column to the front
        header->resizeSection(1, 120);
        save->trigger();
        QCOMPARE(order(), QStringList({"1 PartyName Party name 90 1", "2 PartyNo Key 80 0", "3 PartyCode Party code 120 1",
                                       "4 TypeName Type 100 1", "5 Memo Memo 120 0"}));
        // a second save in the same window matches each column with its own row again
        header->moveSection(header->visualIndex(3), 1);
        save->trigger();
        QCOMPARE(order(), QStringList({"1 PartyName Party name 90 1", "2 TypeName Type 100 1", "3 PartyNo Key 80 0",
                                       "4 PartyCode Party code 120 1", "5 Memo Memo 120 0"}));
    }
    // The first window is gone by now, so the order seen here can come only from the stored
    // settings.
    auto reopened = openList();
    QStringList fields;
    for (const grid::GridColumn &c : reopened->dbgBaseInfo()->columns())
        fields << c.field;
    QCOMPARE(fields, QStringList({"PartyName", "TypeName", "PartyNo", "PartyCode", "Memo"}));
    // The one message is the clerk's refusal; the two successful saves say nothing.
    QCOMPARE(m_messages->messages.size(), 1);
}

void tst_ListWindow::setColumnsIsForTheAdministrator()
{
    auto list = openList();
    QAction *settings = list->dbgBaseInfo()->findChild<QAction *>("SetColumns");
    QVERIFY(settings);

    test::logInAs("002", "clerk", "Clerk");
    settings->trigger();
    QCOMPARE(m_messages->texts(), QStringList({"Only system administrator can use this function!"}));
    QVERIFY(!list->findChild<frame::TfrmSetColumns *>());
    {
        // opened from the menu, as the main window opens it
        QPointer<frame::TfrmSetColumns> dialog = new frame::TfrmSetColumns;
        dialog->show();
        // The dialog closes itself some time after show(), so the check waits for it instead of
        // testing once.
        QTRY_VERIFY(!dialog->isVisible());
        // One refusal came from the grid's menu and one from the dialog, which checks the right on
        // its own when it is opened without a grid.
        QCOMPARE(m_messages->messages.size(), 2);
        delete dialog;
    }

    m_messages->messages.clear();
    test::logInAs("001", "system", "Administrator");
    test::whenModal<frame::TfrmSetColumns>([](frame::TfrmSetColumns *d) {
        // Opened from a grid, the dialog goes straight to that grid's columns. Saving also closes
        // it in this case, otherwise trigger() below would not return.
        QCOMPARE(d->openDataNo(), "frmTstPartyInfo");
        QCOMPARE(d->suiTreeModule()->currentItem()->text(0), "Parties");
        db::DataSet &columns = d->dtsColumns();
        QCOMPARE(columns.rowCount(), 4);  // the fixed key column is not offered
        QVERIFY(columns.locate("SqFieldName", "PartyName"));
        QVERIFY(columns.setValue("ClientWidth", 111));
        d->findChild<QPushButton *>("spbtSave")->click();
    });
    settings->trigger();
    QCOMPARE(m_messages->texts(),
             QStringList({"The Columns has saved,the columns will be changed when openning this window again!"}));
    QCOMPARE(value("SELECT ClientWidth FROM XTSqlField WHERE DataNo = 'frmTstPartyInfo' AND SqFieldName = 'PartyName'")
                 .toInt(),
             111);
    // the open grid keeps its columns until the window is opened again
    QCOMPARE(list->dbgBaseInfo()->columns().at(2).width, 90);
}

void tst_ListWindow::setColumnsBrowsesTheKeys()
{
    // Reads the operator's width for one column of one key, so that changes under the two keys can
    // be told apart.
    const auto width = [this](const char *dataNo, const char *field) {
        return value("SELECT ClientWidth FROM XTSqlField WHERE DataNo = :d AND SqFieldName = :f",
                     {{"d", dataNo}, {"f", field}})
            .toInt();
    };
    frame::TfrmSetColumns dialog;
    dialog.show();
    QTreeWidget *tree = dialog.suiTreeModule();
    QCOMPARE(tree->topLevelItem(0)->text(0), "Module");
    auto *name = dialog.findChild<QLineEdit *>("suiEdtModlueName");
    auto *dataNo = dialog.findChild<QLineEdit *>("suiEdtDataNo");

    name->setText("Choose party");
    // A module is found by its name here and by a part of its key further down, where
    // "TstPartyInfo" leads to "frmTstPartyInfo". A search without a hit leaves the current tree
    // item alone.
    dialog.Search();
    QCOMPARE(dialog.openDataNo(), "SQLSelectTstParty");
    QTreeWidgetItem *picker = tree->currentItem();
    name->setText("no such module");
    dialog.Search();
    QCOMPARE(tree->currentItem(), picker);

    // unsaved edits are offered for saving when another key is opened
    QVERIFY(dialog.dtsColumns().locate("SqFieldName", "PartyName"));
    dialog.dtsColumns().setValue("ClientWidth", 170);
    name->clear();
    dataNo->setText("TstPartyInfo");
    dialog.Search();
    // The recorder answers Yes, so the width 170 is saved under the key being left, and after that
    // the other key opens.
    QCOMPARE(m_messages->texts(), QStringList({"The Columns setting has changed! Do you want to save the setting? "}));
    QCOMPARE(width("SQLSelectTstParty", "PartyName"), 170);
    QCOMPARE(dialog.openDataNo(), "frmTstPartyInfo");

    // browsing, a save keeps the dialog open
    QVERIFY(dialog.dtsColumns().locate("SqFieldName", "PartyName"));
    dialog.dtsColumns().setValue("ClientWidth", 130);
    dialog.findChild<QPushButton *>("spbtSave")->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.blnSave);
    QCOMPARE(width("frmTstPartyInfo", "PartyName"), 130);

    dialog.findChild<QPushButton *>("spbtDefault")->click();
    QCOMPARE(m_messages->lastText(), " Are you sure to Restore default columns setting ?");
    // Restoring the defaults replaces the 130 just saved by 150, and only for the key that is
    // open; the picker's 170 stays.
    QCOMPARE(width("frmTstPartyInfo", "PartyName"), 150);
    QCOMPARE(width("SQLSelectTstParty", "PartyName"), 170);
}

void tst_ListWindow::editorFocusesTheFirstFieldAndAsksOnlyAfterAChange()
{
    auto list = openList();
    QVERIFY(list->dtsBaseData().locate("PartyCode", "0002"));
    // Untouched, a new record and a changed one close at once; a typed name asks first.
    for (QAction *action : {list->tvxAction().bAdd, list->tvxAction().bEdit}) {
        test::whenModal<TfrmTstPartyEdit>([](TfrmTstPartyEdit *e) {
            // focusWidget() gives the child that holds the focus within the editor, so the check
            // works even if the desktop has not made the window active.
            QCOMPARE(e->focusWidget(), e->code);
            e->suibtCancel()->click();
        });
        action->trigger();
        QVERIFY(!list->editor->isVisible());
        QVERIFY(m_messages->messages.isEmpty());
    }
    // One typed letter counts as a change. Answering the question with Yes closes the editor
    // without saving, so the stored name is still "Beta's".
    test::whenModal<TfrmTstPartyEdit>([](TfrmTstPartyEdit *e) {
        QTest::keyClicks(e->name, "x");
        e->suibtCancel()->click();
    });
    list->tvxAction().bEdit->trigger();
    QCOMPARE(m_messages->texts(), QStringList({"The data haven't been saved .,are you sure to exit?"}));
    QCOMPARE(value("SELECT PartyName FROM TstParty WHERE PartyCode = '0002'").toString(), "Beta's");
}

void tst_ListWindow::listAndTreeFollowWritesOfOtherWindows()
{
    auto list = openList();
    QVERIFY(list->dtsBaseData().locate("PartyCode", "0002"));
    QTreeWidget *tree = list->suiTreeType();
    // Wholesale is made current so that the test can see whether the tree keeps its selection when
    // the new type appears.
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));

    // A type added in a node editor of another window shows in the tree at once.
    frame::TfrmTypeEdit typeEdit;
    typeEdit.setTreeTable({"TstPartyType", "TypeNo", "TypeCode", "TypeName"});
    // Parent "0" puts the new type directly below the root, next to Retail and Wholesale.
    typeEdit.prepareAdd("0");
    test::whenModal<frame::TfrmTypeEdit>([](frame::TfrmTypeEdit *e) {
        QTest::keyClicks(e->suidnName(), "Online");
        e->suibtSave()->click();
    });
    typeEdit.exec();
    QCOMPARE(typeEdit.NameVaule(), "Online");
    QStringList topTypes;
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
        topTypes << tree->topLevelItem(0)->child(i)->text(0);
    QCOMPARE(topTypes, QStringList({"Retail", "Wholesale", "Online"}));
    QCOMPARE(tree->currentItem()->text(0), "Wholesale");

    // Rows another window wrote show in the list, which stays on its row.
    QVERIFY(db().execute("INSERT INTO TstParty (PartyNo, PartyCode, PartyName) VALUES ('1000000009', '0000', 'Imported')"));
    // The row was inserted behind the windows' backs, so the change has to be announced by hand.
    // The table name is in lower case on purpose: the list registered "TstParty" and must react
    // all the same.
    frame::TableChanges::announce("tstparty");
    // Code 0000 sorts first and pushes the others down one row. Party 0002 moves from row 1 to row
    // 2, so the list has to find its record again by key and not by row number.
    QCOMPARE(texts(list->dtsBaseData(), "PartyName"), QStringList({"Imported", "Alpha", "Beta's", "Gamma"}));
    QCOMPARE(list->dtsBaseData().text("PartyCode"), "0002");
    QVERIFY(m_messages->messages.isEmpty());
}

void tst_ListWindow::flagsShowAsCheckBoxes()
{
    // Together with the untouched first party this gives the three cases of a flag: off, on and
    // null. The dictionary row has to be added before the list opens, because the columns are read
    // then. Its serial number 6 makes it column index 5.
    QVERIFY(db().execute("UPDATE TstParty SET StopFlag = 1 WHERE PartyCode = '0002'"));
    QVERIFY(db().execute("UPDATE TstParty SET StopFlag = NULL WHERE PartyCode = '0003'"));
    QVERIFY(db().execute("INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, VisibleFlag, "
                         "CClientName, ClientWidth, ClientVisibleFlag) VALUES "
                         "('frmTstPartyInfo', 6, 'StopFlag', 'Not used', 60, 1, 'Not used', 60, 1)"));
    auto list = openList();
    QAbstractItemModel *model = list->dbgBaseInfo()->model();
    const int column = 5;
    QCOMPARE(list->dbgBaseInfo()->columns().at(column).field, "StopFlag");
    QList<QVariant> shown, checks;
    for (int row = 0; row < model->rowCount(); ++row) {
        shown << model->index(row, column).data(Qt::DisplayRole);
        checks << model->index(row, column).data(Qt::CheckStateRole);
    }
    // A flag has no display text, so that no 0 or 1 stands beside the box. Null shows as
    // unchecked, just like 0.
    QCOMPARE(shown, QList<QVariant>({QVariant(), QVariant(), QVariant()}));
    QCOMPARE(checks, QList<QVariant>({Qt::Unchecked, Qt::Checked, Qt::Unchecked}));
    // Nulls show empty in the other columns.
    QCOMPARE(model->index(0, 4).data().toString(), QString());
}

QTEST_MAIN(tst_ListWindow)
#include "tst_listwindow_db.moc"
