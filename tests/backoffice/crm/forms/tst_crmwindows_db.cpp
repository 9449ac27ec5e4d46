/*
 * Drives the client windows end to end against a real book database: the code editors, the import
 * wizard, and the two windows that hand clients to other operators. The tests call the windows'
 * own handlers. They then compare three things: the texts collected by the message recorder, the
 * rows the window shows, and the rows stored in the database. One book session is shared by the
 * whole run, so a test starts from what init leaves behind and adds the rows it needs.
 */
#include "backoffice/crm/forms/CodeEditors.h"
#include "backoffice/crm/forms/CrmWindows.h"
#include "backoffice/crm/forms/TfrmClientOperatorWizard.h"
#include "backoffice/crm/forms/TfrmImportBaseInfo.h"
#include "backoffice/crm/forms/TfrmKHBaseData.h"
#include "backoffice/frame/forms/base/TableChanges.h"
#include "platform/excel/XlsxFixture.h"

#include "backoffice/frame/forms/PartyModuleFixture.h"
#include "backoffice/masterdata/forms/MasterWindowDriver.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace tvx;

// Qt Test runs initTestCase once before the tests and cleanupTestCase once after them, with init
// and cleanup around each test function.
class tst_CrmWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void codesAreAddedInTheirKindsEditorWhichStaysOpen();
    void shippedAndUsedCodesAreNotDeleted();
    void aWorksheetIsImportedThroughTheWizard();
    void aClerkSharesHisMarkedClients();
    void theAdministratorTransfersTheClientsOfTheOperatorHeChooses();

private:
    db::Connection &db() { return m_book.db(); }
    // Reads a single value straight from the database, so a check can tell what was stored from
    // what a window merely displays.
    QVariant value(const QString &sql) { return test::scalarOf(db(), sql); }

    // Holds the connection, the recorded messages and the answer given to questions. It is opened
    // once and reused, with startTest and endTest marking off the tests.
    test::BookSession m_book;
};

void tst_CrmWindows::initTestCase()
{
    const Status opened = m_book.open(QStringLiteral("crmwin"));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    crm::registerCrmWindows();
}

void tst_CrmWindows::init()
{
    // The order matters where rows refer to each other: change log rows name clients, and clients
    // name a type and a source, so the referring tables are emptied first. The contact methods are
    // not touched here.
    QVERIFY(m_book.startTest(QStringLiteral("DELETE FROM KHOPChange; DELETE FROM JBClient; DELETE FROM JBClientType; DELETE FROM KHBSourece")).ok());
}

void tst_CrmWindows::cleanup() { m_book.endTest(); }

void tst_CrmWindows::cleanupTestCase() { m_book.close(); }

void tst_CrmWindows::codesAreAddedInTheirKindsEditorWhichStaysOpen()
{
    auto window = test::openModuleWindow<crm::TfrmKHBaseData>(QStringLiteral("TfrmKHBaseData"));
    QVERIFY(window);
    // The combo index is also the page number: 1 shows the client sources, 6 the contact methods.
    window->suicmbDataType()->setCurrentIndex(1);
    QVERIFY(window->pageRows(1).isEmpty());
    // The handler is set up before NAddClick, because the editor is modal and the click does not
    // return until it closes. The three saves run with both fields empty, then with the code
    // filled, then with both filled.
    test::whenModal<crm::TfrmClientSoureEdit>([](crm::TfrmClientSoureEdit *e) {
        e->suibtSave()->click();
        test::typeInto(e, QStringLiteral("KHSoureceCode"), QStringLiteral("01"));
        e->suibtSave()->click();
        test::typeInto(e, QStringLiteral("KHSoureceName"), QStringLiteral("Trade fair"));
        e->suibtSave()->click();
        // A successful save leaves the editor open with its text in place, so the handler has to
        // close it with reject.
        QVERIFY(e->isVisible());
        QCOMPARE(test::fieldInput(e, QStringLiteral("KHSoureceName"))->text(), QStringLiteral("Trade fair"));
        e->reject();
    });
    window->NAddClick();
    // One message per save click: with both fields empty the code alone is reported, so checking
    // stops at the first gap.
    QCOMPARE(test::messageTexts(m_book.messages()),
             QStringList({"The code can not be empty!", "The can not be empty!", "Saving the data has succeeded!"}));
    QCOMPARE(test::columnTexts(window->pageRows(1), QStringLiteral("KHSoureceName")), QStringList({"Trade fair"}));
    // Closing with reject neither undoes the saved row nor adds a second one.
    QCOMPARE(value("SELECT COUNT(*) FROM KHBSourece").toInt(), 1);
    // The methods keep the rows they showed first.
    window->suicmbDataType()->setCurrentIndex(6);
    QCOMPARE(window->pageRows(6).rowCount(), 3);
}

void tst_CrmWindows::shippedAndUsedCodesAreNotDeleted()
{
    // Client 1 points at source 1 through KHSoureceNo, and that reference is what blocks the
    // deletion further down.
    QVERIFY(db().executeScript(QStringLiteral(
        "INSERT INTO KHBSourece (KHSoureceNo, KHSoureceCode, KHSoureceName) VALUES ('1', '01', 'Fair');"
        "INSERT INTO JBClient (ClientNo, ClientCode, ClientName, KHSoureceNo) VALUES ('1', '0001', 'Shop', '1')")).ok());
    auto window = test::openModuleWindow<crm::TfrmKHBaseData>(QStringLiteral("TfrmKHBaseData"));
    QVERIFY(window);
    window->suicmbDataType()->setCurrentIndex(6);
    // No row is picked first, so the delete acts on the row the page stands on, here one of the
    // methods the book came with.
    window->NDeleteClick();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The system's default date can not be delete!"));
    window->suicmbDataType()->setCurrentIndex(1);
    window->NDeleteClick();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The data has set up the business relation, it can not be deleted."));
    QCOMPARE(value("SELECT COUNT(*) FROM KHBSourece").toInt(), 1);
}

void tst_CrmWindows::aWorksheetIsImportedThroughTheWizard()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("clients.xlsx"));
    // Builds a sheet with a header row and one client. The texts are stored inline in the cells,
    // so the workbook needs no shared string table for them.
    QVERIFY(test::XlsxFixture()
                .sheet(QStringLiteral("Clients"),
                       "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Code</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>"
                       "Name</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>Kind</t></is></c></row>"
                       "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>C01</t></is></c><c r=\"B2\" t=\"inlineStr\"><is><t>"
                       "North</t></is></c><c r=\"C2\" t=\"inlineStr\"><is><t>Retail</t></is></c></row>")
                .write(file));
    crm::TfrmImportBaseInfo wizard;
    wizard.show();
    // Jumps straight to the page with the file path. OpenSource is then tried with no path, with a
    // path to nothing, and with the real file.
    wizard.pages()->setCurrentIndex(1);
    wizard.OpenSource();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Please choose the Excel file!！"));
    wizard.excelPath()->setText(dir.filePath(QStringLiteral("none.xlsx")));
    wizard.OpenSource();
    QVERIFY(m_book.messages().lastText().endsWith(QStringLiteral("'not exist.Please check it!")));
    wizard.excelPath()->setText(file);
    QVERIFY(wizard.OpenSource());
    // A successful OpenSource moves the wizard on by itself and fills the list of sheets.
    QCOMPARE(wizard.pages()->currentIndex(), 4);
    QCOMPARE(wizard.exteriorTable()->itemText(0), QStringLiteral("Clients"));
    wizard.objectiveTable()->setCurrentIndex(1);
    wizard.ChooseSourceTable(QStringLiteral("Clients"));
    // One mapping row per sheet column: Code, Name and Kind give 3. Rows count from 0, so row 2 is
    // Kind, which the test maps by hand.
    QCOMPARE(wizard.mappingGrid()->rowCount(), 3);
    // "Code" and "Name" are the dictionary captions of the client's code and name.
    wizard.setDestination(2, QStringLiteral("TypeName"));
    // Open lists of the clients and of their types requery at once.
    QSignalSpy announced(&frame::TableChanges::instance(), &frame::TableChanges::changed);
    // The spy has to exist before this call, since it records just the signals sent after its
    // construction.
    wizard.Import();
    QStringList tables;
    for (const QList<QVariant> &notice : announced)
        tables << notice.at(0).toString();
    // The type table is announced too because init emptied it: "Retail" is unknown, so the import
    // has to create it.
    QCOMPARE(tables, QStringList({QStringLiteral("JBClient"), QStringLiteral("JBClientType")}));
    QVERIFY2(wizard.resultBox()->toPlainText().contains(QStringLiteral("[North] has imported succeed !")),
             qPrintable(wizard.resultBox()->toPlainText()));
    // The join shows that the sheet's type name became a row of its own and that the client refers
    // to it by number.
    QCOMPARE(value("SELECT t.TypeName FROM JBClient c JOIN JBClientType t ON t.TypeNo = c.TypeNo WHERE c.ClientCode = 'C01'")
                 .toString(), QStringLiteral("Retail"));
}

namespace {

// In OperatorRight an operator's number stands between two P's, so 'P2P' is Li and 'P3P' is Wang.
// Users 2 and 3 are removed before they are inserted because init's own script does not name
// JBUser, and two tests run this one.
const QString SharingRows = QStringLiteral(
    "DELETE FROM KHOPChange; DELETE FROM JBUser WHERE UserNo IN ('2', '3');"
    "INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES ('2', 'li', 'Li'), ('3', 'wang', 'Wang');"
    "INSERT INTO JBClient (ClientNo, ClientCode, ClientName, OperatorRight) VALUES "
    "('100', '0001', 'North', 'P2P'), ('101', '0002', 'South', 'P2P'), ('102', '0003', 'West', 'P3P')");

} // namespace

void tst_CrmWindows::aClerkSharesHisMarkedClients()
{
    QVERIFY(db().executeScript(SharingRows).ok());
    test::logInAs(QStringLiteral("2"), QStringLiteral("li"), QStringLiteral("Li"));
    auto window = test::openModuleWindow<crm::TfrmShareClient>(QStringLiteral("TfrmShareClient"));
    QVERIFY(window);
    // Li is user 2, so the two clients holding P2P are offered, while 0003 with P3P is left out.
    QCOMPARE(test::columnTexts(window->dtsClients(), QStringLiteral("ClientCode")), QStringList({"0001", "0002"}));
    // isVisibleTo asks whether the group would show inside its window, which works even if the
    // window itself is not on screen.
    QVERIFY(!window->grpOperator()->isVisibleTo(window.get()));
    window->Next();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Please choose client!"));
    window->ChooseAll(true);
    window->Next();
    window->pages()->setCurrentIndex(0);
    window->Next();
    // Going back to the first page and pressing Next again leaves exactly two reason lines in the
    // memo.
    QCOMPARE(window->memReason()->toPlainText(),
             QStringLiteral("Operator: Li  shared client\nOperator: Li  shared client"));
    window->Finish();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Please choose the shared destination operator!"));
    // MoveOperatorRow moves the current row, so Wang's row is located first.
    QVERIFY(window->dtsAvailable().locate(QStringLiteral("UserCode"), QStringLiteral("wang")));
    window->MoveOperatorRow(true);
    QCOMPARE(test::columnTexts(window->dtsChosen(), QStringLiteral("UserName")), QStringList({"Wang"}));
    window->Finish();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Sharing the data has succeeded!"));
    // Sharing keeps Li's token and appends Wang's: P2P becomes P2PP3P.
    QCOMPARE(value("SELECT OperatorRight FROM JBClient WHERE ClientNo = '101'").toString(), QStringLiteral("P2PP3P"));
    // Two marked clients and one destination make two log rows.
    QCOMPARE(value("SELECT COUNT(*) FROM KHOPChange WHERE ChangeType = 'Shware' AND NewOpName = 'Wang'").toInt(), 2);
}

void tst_CrmWindows::theAdministratorTransfersTheClientsOfTheOperatorHeChooses()
{
    QVERIFY(db().executeScript(SharingRows).ok());
    auto window = test::openModuleWindow<crm::TfrmMoveClient>(QStringLiteral("TfrmMoveClient"));
    QVERIFY(window);
    // This test does not log in as a clerk. Under the book session's own login all three clients
    // are listed and the operator choice is shown.
    QCOMPARE(window->dtsClients().rowCount(), 3);
    QVERIFY(window->grpOperator()->isVisibleTo(window.get()));
    // The chosen operator becomes the source of the transfer, which is why the log below names Li
    // as the old operator and not the user logged in.
    window->cmbOperator()->setCurrentIndex(window->cmbOperator()->findText(QStringLiteral("Li")));
    window->edtClientCode()->setText(QStringLiteral("0001"));
    window->Search();
    QCOMPARE(window->dtsClients().rowCount(), 1);
    window->ChooseAll(true);
    window->Next();
    QVERIFY(window->dtsAvailable().locate(QStringLiteral("UserCode"), QStringLiteral("wang")));
    window->MoveAllOperatorRows(true);
    QVERIFY(window->dtsAvailable().isEmpty());
    QVERIFY(window->dtsChosen().locate(QStringLiteral("UserCode"), QStringLiteral("li")));
    // After this Wang alone is left, so the move of all rows had brought over just Li and Wang.
    window->MoveOperatorRow(false); // Li goes back, Wang stays chosen
    QCOMPARE(test::columnTexts(window->dtsChosen(), QStringLiteral("UserName")), QStringList({"Wang"}));
    // Finish asks before it transfers. Answering No must leave client 100 at P2P; the same call
    // with Yes turns it into P3P, since a transfer drops the source's token.
    m_book.messages().answer = frame::MessageAnswer::No;
    window->Finish();
    QCOMPARE(value("SELECT OperatorRight FROM JBClient WHERE ClientNo = '100'").toString(), QStringLiteral("P2P"));
    m_book.messages().answer = frame::MessageAnswer::Yes;
    window->Finish();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Transfering the data has succeeded!"));
    QCOMPARE(value("SELECT OperatorRight FROM JBClient WHERE ClientNo = '100'").toString(), QStringLiteral("P3P"));
    QCOMPARE(value("SELECT OldOpName || '>' || NewOpName || ' ' || ChangeType FROM KHOPChange").toString(),
             QStringLiteral("Li>Wang Transfer"));
}

QTEST_MAIN(tst_CrmWindows)
#include "tst_crmwindows_db.moc"
