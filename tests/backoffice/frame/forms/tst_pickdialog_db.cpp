/*
 * Runs a party selection dialog against a test book and checks what it lists, what it answers and
 * which edits it refuses. One local class gives the dialog its SQL name, field names and type
 * tree; the other is the quick edit form it opens to add or change a party. The book is opened
 * once for the run, and init() starts each test from the same party rows. A callback for a modal
 * window is registered before the call that opens the window, because that call returns only when
 * the window closes.
 */
#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/forms/data/TfrmRootSet.h"
#include "backoffice/frame/forms/data/TfrmSelect.h"
#include "platform/grid/DataGrid.h"

#include "PartyModuleFixture.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace tvx;

namespace testwindows {

class TfrmTstPartyQuickEdit : public frame::TfrmRootSet {
    Q_OBJECT
public:
    explicit TfrmTstPartyQuickEdit(QWidget *parent = nullptr) : TfrmRootSet(parent)
    {
        setCodeFieldName("PartyCode");
        // The parties in the test rows end at 0003, so a new one is expected to get 0004, padded
        // to four places.
        setNewCodeLength(4);
        auto *form = new QFormLayout(pnlBody());
        form->addRow("Name", name = new QLineEdit);
        // The edit is created inside the addRow() call above, so the binding has to come after it.
        dsBaseInfo().bind(name, "PartyName");
    }
    QLineEdit *name;
};

class TfrmSelectTstParty : public frame::TfrmSelect {
    Q_OBJECT
public:
    explicit TfrmSelectTstParty(QWidget *parent = nullptr) : TfrmSelect(parent)
    {
        setWindowTitle("Choose party");
        setMDataSQL("SQLSelectTstParty");
        setTableKey("PartyNo");
        // The alias has to match the one in the select SQL. Callers' conditions such as a.SysFlag
        // = 0 use it too, while result columns are read back without it.
        setCodeFieldName("a.PartyCode");
        setNameFieldName("a.PartyName");
        setRightModuleNo("frmTstPartyInfo");
        setTypeTree("TstPartyType", "TypeNo", "TypeName", "ParentNo", true);
        // The dialog is the parent, so the form lives exactly as long as the dialog and needs no
        // delete.
        setRootSetForm(editor = new TfrmTstPartyQuickEdit(this));
    }
    TfrmTstPartyQuickEdit *editor;
};

} // namespace testwindows

using namespace testwindows;

class tst_PickDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void openingFilter_data();
    void openingFilter();
    void searchAndTreeStartFromTheSelectSql();
    void choosingAnswersKeyCodeAndName();
    void addAndModifyFollowTheRights();

private:
    db::Connection &db() { return m_book.db(); }
    // Keeps the row order, so a comparison checks the sorting as well as the contents.
    static QStringList names(const db::DataSet &rows)
    {
        QStringList list;
        for (int r = 0; r < rows.rowCount(); ++r)
            list << rows.value(r, "PartyName").toString();
        return list;
    }

    test::BookSession m_book;
    // Not owned; it points into m_book and is set by init(), so it is null before the first test.
    test::MessageRecorder *m_messages = nullptr;
};

void tst_PickDialog::initTestCase()
{
    const Status created = test::openPartyBook(m_book, QStringLiteral("picks"));
    // When this fails, QtTest runs none of the test functions, so they may rely on an open book.
    QVERIFY2(created.ok(), qPrintable(created.error()));
}

void tst_PickDialog::init()
{
    const Status started = m_book.startTest(test::TstPartyRows);
    QVERIFY2(started.ok(), qPrintable(started.error()));
    m_messages = &m_book.messages();
}

// QtTest calls this after a failed test too, which keeps startTest() and endTest() paired.
void tst_PickDialog::cleanup() { m_book.endTest(); }

void tst_PickDialog::cleanupTestCase() { m_book.close(); }

void tst_PickDialog::openingFilter_data()
{
    // The first three columns go into the dialog; listed, box and kind are the rows, search text
    // and filter kind expected once it is shown.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("kind");

    const QStringList all{"Alpha", "Beta's", "Gamma"};
    // With both values given a row may match either one: 0001 finds Alpha, gam finds Gamma without
    // regard to case. The search box can show just one value and takes the code.
    QTest::newRow("code or name") << "" << "0001" << "gam" << QStringList{"Alpha", "Gamma"} << "0001" << "Code Filter";
    QTest::newRow("name only") << "" << "" << "BET" << QStringList{"Beta's"} << "BET" << "Name Filter";
    QTest::newRow("code only") << "" << "000" << "" << all << "000" << "Code Filter";
    QTest::newRow("neither") << "" << "" << "" << all << "" << "Code Filter";
    // Pasted into SQL text, the quote would end the literal and break the query.
    QTest::newRow("a quote is data") << "" << "" << "a's" << QStringList{"Beta's"} << "a's" << "Name Filter";
    // As a LIKE wildcard the percent sign would list all three parties; as a plain character it
    // occurs in no name.
    QTest::newRow("a wildcard matches itself") << "" << "" << "%" << QStringList{} << "%" << "Name Filter";
    // All three names contain an a, so it is the SysFlag condition alone that drops Gamma.
    QTest::newRow("caller's condition holds") << "a.SysFlag = 0" << "" << "a" << QStringList{"Alpha", "Beta's"} << "a"
                                              << "Name Filter";
}

void tst_PickDialog::openingFilter()
{
    QFETCH(QString, where);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QStringList, listed);
    QFETCH(QString, box);
    QFETCH(QString, kind);
    TfrmSelectTstParty dialog;
    // The three values are set before show() because the first query already has to use them.
    dialog.setWhereSelect(where);
    dialog.setCodeFieldValue(code);
    dialog.setNameFieldValue(name);
    dialog.show();
    QCOMPARE(names(dialog.dtsSelect()), listed);
    QCOMPARE(dialog.suiCodeWhere()->text(), box);
    QCOMPARE(dialog.suicmbSelectType()->currentText(), kind);
    // Filtering down to a single row does not count as choosing it.
    QVERIFY(!dialog.SelectFlag());
    QVERIFY(m_messages->messages.isEmpty());
}

// Each search or tree click starts again from the select SQL and the caller's condition; it does
// not narrow the rows of the previous one.
void tst_PickDialog::searchAndTreeStartFromTheSelectSql()
{
    TfrmSelectTstParty dialog;
    dialog.setWhereSelect("a.SysFlag = 0");
    dialog.show();
    QCOMPARE(dialog.dbgSelect()->columns().size(), 3);

    // The blanks are trimmed and case is ignored, so PH finds the ph in Alpha.
    dialog.suiCodeWhere()->setText(" PH ");
    dialog.suicmbSelectType()->setCurrentIndex(1);
    dialog.findChild<QPushButton *>("siobtQuery")->click();
    QCOMPARE(names(dialog.dtsSelect()), QStringList({"Alpha"}));

    // The list holds only Alpha at this point, so narrowing it by 0002 would give nothing.
    dialog.suiCodeWhere()->setText("0002");
    dialog.suicmbSelectType()->setCurrentIndex(-1);  // no kind: code or name
    dialog.Query();
    QCOMPARE(names(dialog.dtsSelect()), QStringList({"Beta's"}));

    QTreeWidget *tree = dialog.suiTreeSelect();
    QVERIFY(tree->isVisibleTo(&dialog));
    QTreeWidgetItem *root = tree->topLevelItem(0);
    QTreeWidgetItem *retail = root->child(0);
    QCOMPARE(retail->child(0)->text(0), "Corner shop");  // loaded by parent
    emit tree->itemClicked(retail->child(0), 0);
    QCOMPARE(names(dialog.dtsSelect()), QStringList({"Beta's"}));
    emit tree->itemClicked(root->child(1), 0);
    QCOMPARE(names(dialog.dtsSelect()), QStringList{});  // the system row is not offered
    // The box still holds 0002, yet Alpha is listed, so a tree click ignores the search text.
    // Beta's belongs two levels down, so the root's list reaches below its own level.
    emit tree->itemClicked(root, 0);
    QCOMPARE(names(dialog.dtsSelect()), QStringList({"Alpha", "Beta's"}));
}

void tst_PickDialog::choosingAnswersKeyCodeAndName()
{
    TfrmSelectTstParty dialog;
    test::whenModal<TfrmSelectTstParty>([](TfrmSelectTstParty *d) {
        QVERIFY(d->dtsSelect().locate("PartyCode", "0002"));
        QTableView *view = d->dbgSelect()->view();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(dialog.SelectFlag());
    QCOMPARE(dialog.RKeyValue(), "1000000002");
    QCOMPARE(dialog.CodeValue(), "0002");
    QCOMPARE(dialog.NameValue(), "Beta's");

    // The same dialog runs again with the flag still true from the first round, so Escape has to
    // clear it.
    test::whenModal<TfrmSelectTstParty>([](TfrmSelectTstParty *d) {
        d->dbgSelect()->view()->setFocus();
        QTest::keyClick(d->dbgSelect()->view(), Qt::Key_Escape);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!dialog.SelectFlag());

    // Row 0 is Alpha, and its code must replace the 0002 answered earlier.
    test::whenModal<TfrmSelectTstParty>([](TfrmSelectTstParty *d) { emit d->dbgSelect()->rowDoubleClicked(0); });
    dialog.exec();
    QVERIFY(dialog.SelectFlag());
    QCOMPARE(dialog.CodeValue(), "0001");
}

void tst_PickDialog::addAndModifyFollowTheRights()
{
    // The clerk may open the parties and add them, not change them.
    test::logInAs("002", "clerk", "Clerk");
    TfrmSelectTstParty dialog;
    dialog.show();
    QVERIFY(dialog.dtsSelect().locate("PartyCode", "0002"));
    // No callback is registered here: the refusal has to come before the edit form opens.
    dialog.Modify();
    QCOMPARE(m_messages->lastText(), "You are not authorized to use this function!");

    test::whenModal<TfrmTstPartyQuickEdit>([](TfrmTstPartyQuickEdit *e) { e->suibtCancel()->click(); });
    dialog.Add();
    QCOMPARE(dialog.dtsSelect().text("PartyCode"), "0002");  // a cancelled New leaves the list
    QCOMPARE(dialog.dtsSelect().rowCount(), 3);

    test::whenModal<TfrmTstPartyQuickEdit>([](TfrmTstPartyQuickEdit *e) {
        QTest::keyClicks(e->name, "Delta");
        e->suibtSave()->click();
    });
    dialog.Add();
    QCOMPARE(dialog.dtsSelect().rowCount(), 4);
    QCOMPARE(dialog.dtsSelect().text("PartyName"), "Delta");  // ready to be chosen
    QCOMPARE(dialog.dtsSelect().text("PartyCode"), "0004");

    // Rows delivered with the system are refused even to the administrator.
    test::logInAs("001", "system", "Administrator");
    // Cleared so that the count at the end covers only the refusal below.
    m_messages->messages.clear();
    QVERIFY(dialog.dtsSelect().locate("PartyCode", "0003"));
    dialog.Modify();
    QCOMPARE(m_messages->lastText(), "System administrator's data can not be modified!");
    QCOMPARE(m_messages->messages.size(), 1);
}

// Classes with Q_OBJECT in a .cpp need the moc include after their declarations, or the program
// does not link.
QTEST_MAIN(tst_PickDialog)
#include "tst_pickdialog_db.moc"
