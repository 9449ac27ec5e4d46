/*
 * Drives the client management window against a real database session and checks both what the
 * window shows and what reaches the tables. Every test starts from the same rows, opens the window
 * on client 0001 and calls the menu handlers directly. Editors opened by those handlers are modal,
 * so a test hands over the steps for the dialog first and then triggers the command that opens it.
 * Afterwards it reads the recorded messages, the tab rows and the stored records.
 */
#include "backoffice/crm/forms/ClientRecordEditors.h"
#include "backoffice/crm/forms/CrmWindows.h"
#include "backoffice/crm/forms/TfrmClientManage.h"
#include "backoffice/crm/forms/TfrmClientOperatorWizard.h"
#include "backoffice/frame/forms/base/OpenForms.h"
#include "backoffice/frame/forms/data/TfrmSelect.h"
#include "backoffice/masterdata/forms/pick/PickDialogs.h"

#include "backoffice/frame/forms/PartyModuleFixture.h"
#include "backoffice/masterdata/forms/MasterWindowDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace tvx;

namespace {

// The goods picker of the goods windows, as far as the opportunity lines need it.
class GoodsPicker : public frame::TfrmSelect {
public:
    // Only the query name and the key, code and name fields are set; selection itself is left to
    // TfrmSelect.
    explicit GoodsPicker(QWidget *parent) : TfrmSelect(parent)
    {
        setMDataSQL(QStringLiteral("SQLSelectGoods"));
        setTableKey(QStringLiteral("a.GoodsNo"));
        setCodeFieldName(QStringLiteral("a.GoodsCode"));
        setNameFieldName(QStringLiteral("a.GoodsName"));
    }
};

// Detail tables are emptied before the tables they refer to. The two clients have different types,
// so a click on a tree node can tell them apart, and the one contact belongs to client 0002, so
// the first tab is empty for 0001. There is a single goods, which means that picking twice always
// picks the same one.
const QString ClientRows = QStringLiteral(
    "DELETE FROM KHSaleChanceDetail; DELETE FROM KHSaleChance; DELETE FROM KHContact; DELETE FROM KHStop;"
    "DELETE FROM KHContactMan; DELETE FROM KHOPChange; DELETE FROM JBClient; DELETE FROM JBClientType; DELETE FROM JBGoods;"
    "INSERT INTO JBClientType (TypeNo, TypeCode, TypeName, ParentNo, AutoCode) VALUES "
    "('10000001', '001', 'Retail', '0', '10000001'), ('10000002', '002', 'Trade', '0', '10000002');"
    "INSERT INTO JBClient (ClientNo, ClientCode, ClientName, TypeNo) VALUES "
    "('1000000001', '0001', 'North', '10000001'), ('1000000002', '0002', 'South', '10000002');"
    "INSERT INTO KHContact (ContactNo, ClientNo, CMeansNo, CKindNo, Content) VALUES ('1000000009', '1000000002', '001', '001', 'Old call');"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CostPrice) VALUES ('1000000001', '00001', 'Shirt', 10)");

// The operator picks an item of a list.
void choose(QComboBox *list, int index)
{
    // Changing the index from code does not emit activated, which Qt reserves for a choice made by
    // the user, so the signal is sent by hand for the slots that listen to it.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

} // namespace

class tst_ClientManage : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: initTestCase and cleanupTestCase once around the whole
    // run, init and cleanup around each test function.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void theTabsFollowTheCurrentClient();
    void aConnectionRecordIsCheckedAndSavedForTheClient();
    void anOpportunityIsSavedWithItsLinesAndDeletedWithThem();
    void aTerminationStopsTheClientAndTheEditorStaysOpen();
    void theLogTabHasNoRecordCommands();
    void theAdministratorSharesButDoesNotTransfer();

private:
    db::Connection &db() { return m_book.db(); }
    QVariant value(const QString &sql) { return test::scalarOf(db(), sql); }
    // Returns the window with client 0001 as the current row, which the tests rely on when they
    // add or share. The result can be null, so each test checks it before use.
    std::unique_ptr<crm::TfrmClientManage> open()
    {
        auto window = test::openModuleWindow<crm::TfrmClientManage>(QStringLiteral("TfrmClientManage"));
        if (window)
            window->dtsBaseData().locate(QStringLiteral("ClientCode"), QStringLiteral("0001"));
        return window;
    }

    // One session serves the whole run; init and cleanup mark the start and end of each test
    // within it.
    test::BookSession m_book;
};

void tst_ClientManage::initTestCase()
{
    const Status opened = m_book.open(QStringLiteral("crmmanage"));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    crm::registerCrmWindows();
    // Registers the picker the opportunity editor gets when it asks for goods. This must be done
    // before any test adds a goods line.
    masterdata::PickDialogs::instance().set(masterdata::LookupKind::Goods,
                                            [](QWidget *owner) -> frame::TfrmSelect * { return new GoodsPicker(owner); });
}

void tst_ClientManage::init()
{
    // Runs the ClientRows script before every test, so records saved by one test are not there for
    // the next.
    const Status started = m_book.startTest(ClientRows);
    QVERIFY2(started.ok(), qPrintable(started.error()));
}

void tst_ClientManage::cleanup() { m_book.endTest(); }

void tst_ClientManage::cleanupTestCase() { m_book.close(); }

void tst_ClientManage::theTabsFollowTheCurrentClient()
{
    auto window = open();
    QVERIFY(window);
    QCOMPARE(window->dtsBaseData().rowCount(), 2);
    QVERIFY(window->tabRows(0).isEmpty());
    // Moving the current row is enough for the tab to load the contact of the other client; no
    // refresh is called.
    window->dtsBaseData().locate(QStringLiteral("ClientCode"), QStringLiteral("0002"));
    QCOMPARE(test::columnTexts(window->tabRows(0), QStringLiteral("Content")), QStringList({"Old call"}));
    QCOMPARE(window->pageMenu()->actions().at(0)->text(), QStringLiteral("Add Connection records"));
    // A node shows its clients; Add needs a node.
    QTreeWidgetItem *retail = window->suiTreeType()->findItems(QStringLiteral("Retail"), Qt::MatchRecursive).value(0);
    QVERIFY(retail);
    window->suiTreeType()->setCurrentItem(retail);
    // Selecting the item from code is not a click, so the signal is emitted explicitly to make the
    // window filter its list.
    emit window->suiTreeType()->itemClicked(retail, 0);
    // Retail holds only client 0001, so the list shrinks to one row and the tab goes back to being
    // empty with it.
    QCOMPARE(test::columnTexts(window->dtsBaseData(), QStringLiteral("ClientCode")), QStringList({"0001"}));
    QVERIFY(window->tabRows(0).isEmpty());
}

void tst_ClientManage::aConnectionRecordIsCheckedAndSavedForTheClient()
{
    auto window = open();
    QVERIFY(window);
    // Must be set up before NAddClick, because the dialog opens and closes within that call. Save
    // is pressed three times: with nothing chosen, with both lists chosen but no text, and with
    // everything filled in.
    test::whenModal<crm::TfrmContactEdit>([](crm::TfrmContactEdit *e) {
        QVERIFY(!e->dtsBaseInfo().text(QStringLiteral("ContactDate")).isEmpty());
        e->suibtSave()->click();
        for (const char *list : {"cmbCMeansNo", "cmbCKindNo"})
            choose(e->findChild<QComboBox *>(QLatin1String(list)), 1);
        // The "No." box shows the number of the method chosen.
        QCOMPARE(e->findChild<QLineEdit *>(QStringLiteral("edtCMeansNo"))->text(),
                 e->dtsBaseInfo().text(QStringLiteral("CMeansNo")));
        QVERIFY(!e->dtsBaseInfo().text(QStringLiteral("CMeansNo")).isEmpty());
        e->suibtSave()->click();
        e->findChild<QPlainTextEdit *>(QStringLiteral("mmoContent"))->setPlainText(QStringLiteral("Asked for the spring list"));
        e->suibtSave()->click();
    });
    window->NAddClick();
    // The whole list is compared, so the messages must come in this order with none in between.
    QCOMPARE(test::messageTexts(m_book.messages()), QStringList({"The contact method can not be empty!",
                                                           "The contents kind can not be empty!",
                                                           "Saving the data has succeeded!"}));
    // The client number was never entered in the dialog; it comes from the row that is current in
    // the window.
    QCOMPARE(value("SELECT ClientNo FROM KHContact WHERE Content = 'Asked for the spring list'").toString(),
             QStringLiteral("1000000001"));
    QCOMPARE(test::columnTexts(window->tabRows(0), QStringLiteral("Content")), QStringList({"Asked for the spring list"}));
}

void tst_ClientManage::anOpportunityIsSavedWithItsLinesAndDeletedWithThem()
{
    auto window = open();
    QVERIFY(window);
    // The record commands act on the tab in front, so the same NAddClick opens the opportunity
    // editor here and the contact editor in the first tab.
    window->suiPageControl1()->setCurrentIndex(2);
    test::whenModal<crm::TfrmKHSaleChance>([this](crm::TfrmKHSaleChance *e) {
        test::typeInto(e, QStringLiteral("Theme"), QStringLiteral("Spring"));
        choose(e->findChild<QComboBox *>(QStringLiteral("cmbChanceLevelNo")), 1);
        // Both rounds choose the only goods there is. The second is refused with a message and
        // adds no line, hence the row count of 1 below.
        for (int pick = 0; pick < 2; ++pick) {
            // Set up again in each round, because every AddGoodsLine opens a picker of its own on
            // top of the editor.
            test::whenModal<frame::TfrmSelect>([](frame::TfrmSelect *picker) {
                picker->dtsSelect().first();
                picker->Choose();
            });
            e->AddGoodsLine();
        }
        QCOMPARE(m_book.messages().lastText(), QStringLiteral("The goods has exist!"));
        db::DataSet &lines = e->dtsDetail();
        QCOMPARE(lines.rowCount(), 1);
        // The cost price of the goods in ClientRows, taken over when the goods was picked.
        QCOMPARE(lines.value(QStringLiteral("CPrice")).toDouble(), 10.0);
        lines.setValue(QStringLiteral("WePrice"), 12);
        lines.setValue(QStringLiteral("ClientPrice"), 11);
        lines.setValue(QStringLiteral("Quantity"), 5);
        QVERIFY(lines.post());
        // A price gap of 1 times the quantity of 5. The saved header is expected to carry the same
        // 5, as it has this one line.
        QCOMPARE(lines.value(QStringLiteral("DiffAmount")).toDouble(), 5.0);
        e->suibtSave()->click();
    });
    window->NAddClick();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Saving the data has succeeded!"));
    QCOMPARE(value("SELECT DiffAmount FROM KHSaleChance").toDouble(), 5.0);
    // The join counts a line only if its header exists, which proves that both were stored under
    // the same SaleChanceNo.
    QCOMPARE(value("SELECT COUNT(*) FROM KHSaleChanceDetail d JOIN KHSaleChance c ON c.SaleChanceNo = d.SaleChanceNo").toInt(), 1);
    QCOMPARE(window->tabRows(2).rowCount(), 1);
    // The deletion has to take the detail rows along with the header, or lines without an
    // opportunity would remain.
    window->NDeleteClick();
    QCOMPARE(value("SELECT COUNT(*) FROM KHSaleChanceDetail").toInt(), 0);
    QCOMPARE(value("SELECT COUNT(*) FROM KHSaleChance").toInt(), 0);
    QVERIFY(window->tabRows(2).isEmpty());
}

void tst_ClientManage::aTerminationStopsTheClientAndTheEditorStaysOpen()
{
    auto window = open();
    QVERIFY(window);
    window->suiPageControl1()->setCurrentIndex(6);
    // Saving leaves this editor open, so the steps must close it with reject; otherwise the modal
    // dialog would keep NAddClick from returning.
    test::whenModal<crm::TfrmKHStop>([](crm::TfrmKHStop *e) {
        e->findChild<QPlainTextEdit *>(QStringLiteral("mmoReasons"))->setPlainText(QStringLiteral("Closed down"));
        e->suibtSave()->click();
        QVERIFY(e->isVisible());
        e->reject();
    });
    window->NAddClick();
    // One save writes in two places: the flag on the client and the record with the reasons.
    QCOMPARE(value("SELECT StopFlag FROM JBClient WHERE ClientNo = '1000000001'").toInt(), 1);
    QCOMPARE(value("SELECT COUNT(*) FROM KHStop").toInt(), 1);
}

void tst_ClientManage::theLogTabHasNoRecordCommands()
{
    // Inserted before the window opens, so that the log tab has a row that a working Delete could
    // remove.
    QVERIFY(db().executeScript(QStringLiteral("INSERT INTO KHOPChange (KHOPChangeNo, ClientNo, ChangeType) "
                                              "VALUES ('10000001', '1000000001', 'Shware')")).ok());
    auto window = open();
    QVERIFY(window);
    window->suiPageControl1()->setCurrentIndex(7);
    QCOMPARE(window->tabRows(7).rowCount(), 1);
    QCOMPARE(window->pageMenu()->actions().at(2)->text(), QStringLiteral("Delete "));
    // The menu entry exists on this tab too, but neither command may do anything: no message
    // appears and the row is still there.
    window->NDeleteClick();
    window->NAddClick();
    QVERIFY(m_book.messages().messages.isEmpty());
    QCOMPARE(value("SELECT COUNT(*) FROM KHOPChange").toInt(), 1);
}

void tst_ClientManage::theAdministratorSharesButDoesNotTransfer()
{
    auto window = open();
    QVERIFY(window);
    // Transfer is refused with a message that points to sharing, which is then tried on the same
    // client.
    window->NMoveClientClick();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The sytem administrator can not transfer client,Please share the client!"));
    window->NShareClientClick();
    // The share window is not modal, so it is looked up among the open forms by name after the
    // call has returned.
    auto *share = qobject_cast<crm::TfrmShareClient *>(frame::FindOpenForm(QStringLiteral("frmShareClient")));
    QVERIFY(share);
    QCOMPARE(share->edtClientCode()->text(), QStringLiteral("0001"));
    QCOMPARE(test::columnTexts(share->dtsClients(), QStringLiteral("ClientCode")), QStringList({"0001"}));
    window->dtsBaseData().locate(QStringLiteral("ClientCode"), QStringLiteral("0002"));
    // Sharing a second client while the window is open must reuse that window. Its list then holds
    // only client 0002: the earlier client is replaced, not added to.
    window->NShareClientClick();
    QCOMPARE(qobject_cast<crm::TfrmShareClient *>(frame::FindOpenForm(QStringLiteral("frmShareClient"))), share);
    QCOMPARE(test::columnTexts(share->dtsClients(), QStringLiteral("ClientCode")), QStringList({"0002"}));
}

// Supplies main for this test program. The moc file is included below because the class with
// Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_ClientManage)
#include "tst_clientmanage_db.moc"
