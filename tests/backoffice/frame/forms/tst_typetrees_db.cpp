/*
 * Opens the type-tree windows by class name through the module registry, works them as an operator
 * would, and compares the tree items with the stored rows and the login context. One scratch
 * catalog with the book schema serves the whole run; init() gives the tests the same operator and
 * cleanup() deletes the rows they add. The owner decides the role of a window: under m_mainWindow
 * it maintains the tree, under m_editor it is a picker that hands the chosen node to its caller
 * through the context. The node editor is modal, so its callback is armed before the action that
 * opens it.
 */
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/data/TypeTreeLoaders.h"
#include "backoffice/frame/forms/types/PickTypeNode.h"
#include "backoffice/frame/forms/types/TfrmTypeBase.h"
#include "backoffice/frame/forms/types/TfrmTypeEdit.h"
#include "backoffice/frame/forms/types/TypeWindows.h"
#include "backoffice/frame/routines/metadata/TypeTree.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>
#include <optional>

using namespace tvx;
using frame::TfrmTypeBase;
using frame::TypeNode;

class tst_TypeTrees : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void addingThroughTheWindowBuildsThePath();
    void addingWithoutOrganisationCodeOpensNoEditor();
    void modifyingThroughTheWindowShowsAndSavesTheBoundColumns();
    void expenseTypesAreWalkedByParent();
    void deleteRefusalsKeepTheNode_data();
    void deleteRefusalsKeepTheNode();
    void doubleClickPicksOnlyInAPicker_data();
    void doubleClickPicksOnlyInAPicker();
    void aNodeAddedInThePickerIsPickedAtOnce();
    void f2InTheDepartmentsTogglesTheDevelopmentMenuForTheAdministrator();

private:
    // Valid only between initTestCase() and cleanupTestCase(), while the catalog exists.
    db::Connection &db() { return m_catalog->connection(); }
    // A failed statement marks the test as failed but leaves only this helper, so the calling test
    // runs on.
    void exec(const QString &sql) { QVERIFY2(db().execute(sql).ok(), qPrintable(sql)); }
    TypeNode addNode(const frame::TypeTreeTable &table, const QString &parent, const QString &name);
    // Returns null when the created object is not a TfrmTypeBase. The caller owns the window
    // although it also has a parent: deleting a child first takes it off its parent's list, so it
    // is not deleted twice.
    std::unique_ptr<TfrmTypeBase> open(const QString &className, QWidget *owner);
    // Gives the first item with exactly this caption, going down the tree from the top, or null.
    static QTreeWidgetItem *item(TfrmTypeBase &window, const QString &caption);
    static void doubleClick(TfrmTypeBase &window, QTreeWidgetItem *item);
    // Types `name` into the node editor once it is shown, and saves.
    static void saveInEditor(TfrmTypeBase &window, const QString &name);

    // Optional so that the catalog can be created after the procedures are registered and dropped
    // before the test object goes.
    std::optional<test::ScratchCatalog> m_catalog;
    std::unique_ptr<test::MessageRecorder> m_messages;
    // Plain widget members are possible because QTEST_MAIN creates the QApplication before the
    // test object.
    QWidget m_mainWindow;
    // Stands for an editor that asks for a type; a window opened under it takes the part of a
    // picker.
    QWidget m_editor;
};

void tst_TypeTrees::initTestCase()
{
    accountdb::registerProcedures();
    m_catalog.emplace(QStringLiteral("types"));
    auto created = accountdb::createBookSchema(db());
    QVERIFY2(created.ok(), qPrintable(created.error()));
    // The program gets a connection of its own, so rows read through db() show what the windows
    // really stored.
    frame::DMFM().setConnection(m_catalog->newConnection());
    frame::RegisterTypeWindows();
    m_mainWindow.setObjectName("frmMain");
    // The F2 test finds this action by its object name. It starts hidden, so the first F2 has
    // something to show.
    auto *design = new QAction("开发制作", &m_mainWindow);
    design->setObjectName("NDesign");
    design->setVisible(false);
    m_editor.setObjectName("frmSupplierEdit");
}

void tst_TypeTrees::init()
{
    m_messages = std::make_unique<test::MessageRecorder>();
    frame::LoginContext &login = frame::context();
    // Set again before every test, because one test clears OrgDptNo and another turns the user
    // code into "clerk".
    login.CurrentUserNo = "001";
    login.CurrentUserCode = "system";
    login.CurrentUserName = "Administrator";
    login.OrgDptNo = "1001";
}

void tst_TypeTrees::cleanup()
{
    m_messages.reset();
    // Goods and clients go before their type tables, so that no remaining row refers to a type
    // already deleted.
    for (const char *table : {"JBGoods", "JBGoodsType", "JBSupplierType", "JBClient", "JBClientType"})
        exec(QStringLiteral("DELETE FROM %1").arg(table));
    // 10001 and 10002 stay because the expense test counts on both: they are the two children of
    // the root, and 10002 is the parent of "Rent".
    exec("DELETE FROM JBExpenseType WHERE TypeNo NOT IN ('10001', '10002')");
}

void tst_TypeTrees::cleanupTestCase()
{
    // The program's connection to the catalog has to go before the catalog itself.
    frame::DMFM().takeConnection();
    m_catalog.reset();
}

TypeNode tst_TypeTrees::addNode(const frame::TypeTreeTable &table, const QString &parent, const QString &name)
{
    // Goes through TypeTree instead of plain SQL, so key, code and path are worked out as the
    // program does it. On an error the warning gives the reason and the empty node makes the later
    // comparisons fail.
    frame::TypeTree tree(db(), table);
    const auto node = tree.addChild(frame::context(), parent, {{}, name, {}});
    if (!node)
        qWarning("%s", qPrintable(node.error()));
    return node ? *node : TypeNode();
}

std::unique_ptr<TfrmTypeBase> tst_TypeTrees::open(const QString &className, QWidget *owner)
{
    std::unique_ptr<TfrmTypeBase> window(
        qobject_cast<TfrmTypeBase *>(frame::ModuleRegistry::instance().create(className, owner)));
    if (window) {
        window->show();
        // Lets the pending show and layout events run, so that rows have their final place before
        // a test clicks on them.
        QApplication::processEvents();
    }
    return window;
}

QTreeWidgetItem *tst_TypeTrees::item(TfrmTypeBase &window, const QString &caption)
{
    for (QTreeWidgetItemIterator it(window.suitreeBase()); *it; ++it)
        if ((*it)->text(0) == caption)
            return *it;
    return nullptr;
}

void tst_TypeTrees::doubleClick(TfrmTypeBase &window, QTreeWidgetItem *item)
{
    QTreeWidget *tree = window.suitreeBase();
    // Opens the parents of the item and brings its row into view; an item that is not laid out has
    // no rectangle to click on.
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    // The view takes a double click only on the row its last press went to.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

void tst_TypeTrees::saveInEditor(TfrmTypeBase &window, const QString &name)
{
    // Only arms the callback and returns; the caller then triggers the action. Editor and name are
    // captured by value because the callback runs after this function has ended. The result is not
    // kept, so the caller has to check that the new node appeared.
    test::whenModal<frame::TfrmTypeEdit>([editor = window.TypeEdit(), name](frame::TfrmTypeEdit *shown) {
        QCOMPARE(shown, editor);
        QTest::keyClicks(editor->suidnName(), name);
        editor->suibtSave()->click();
    });
}

void tst_TypeTrees::addingThroughTheWindowBuildsThePath()
{
    auto window = open("TfrmGoodsType", &m_mainWindow);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), "Goods Type");
    QTreeWidget *tree = window->suitreeBase();
    // With no types stored the tree still shows one item, the root that new nodes hang on.
    QCOMPARE(tree->topLevelItemCount(), 1);

    tree->setCurrentItem(tree->topLevelItem(0));
    saveInEditor(*window, "Shirts");
    window->tvxAction().bAdd->trigger();
    QTreeWidgetItem *shirts = item(*window, "Shirts");
    QVERIFY(shirts);
    QCOMPARE(shirts->parent(), tree->topLevelItem(0));
    QCOMPARE(window->TypeEdit()->suidbCode()->text(), "001");
    const auto top = frame::NodeData(shirts);
    QVERIFY(top);
    QCOMPARE(top->ParentID, "0");
    // On the first level the path is just the node's own key of eight characters.
    QCOMPARE(top->AutoValue, top->SonID);
    QCOMPARE(top->SonID.size(), 8);

    tree->setCurrentItem(shirts);
    saveInEditor(*window, "Polo shirts");
    window->tvxAction().bAdd->trigger();
    QTreeWidgetItem *polo = item(*window, "Polo shirts");
    QVERIFY(polo);
    // The parent is looked up again instead of using shirts, so the check holds even if adding
    // rebuilds the tree.
    QCOMPARE(polo->parent(), item(*window, "Shirts"));
    const auto child = frame::NodeData(polo);
    QCOMPARE(child->ParentID, top->SonID);
    // A path is the parent's path followed by the own key, so on the second level two keys of
    // eight characters give sixteen.
    QCOMPARE(child->AutoValue, top->SonID + child->SonID);

    auto stored = db().query("SELECT GoodsTypeCode, ParentNo, AutoCode FROM JBGoodsType WHERE GoodsTypeName = 'Polo shirts'");
    QVERIFY(stored && stored->rowCount() == 1);
    // Codes run on through the whole table and do not restart under a parent: "Shirts" took 001,
    // so its first child gets 002.
    QCOMPARE(stored->value(0, "GoodsTypeCode").toString(), "002");
    QCOMPARE(stored->value(0, "ParentNo").toString(), top->SonID);
    QCOMPARE(stored->value(0, "AutoCode").toString(), child->AutoValue);
    QCOMPARE(m_messages->messages.size(), 0);
}

void tst_TypeTrees::addingWithoutOrganisationCodeOpensNoEditor()
{
    // init() sets the code again for the next test.
    frame::context().OrgDptNo.clear();
    auto window = open("TfrmClientTpye", &m_mainWindow);
    QVERIFY(window);
    // No callback is armed here: the refusal has to come before the editor would open.
    window->tvxAction().bAdd->trigger();
    QCOMPARE(m_messages->lastText(), QStringLiteral("请在本单位信息中设置机构标志"));
    QVERIFY(!window->TypeEdit()->isVisible());
    QCOMPARE(window->suitreeBase()->topLevelItem(0)->childCount(), 0);
}

void tst_TypeTrees::modifyingThroughTheWindowShowsAndSavesTheBoundColumns()
{
    auto window = open("TfrmAccountObj", &m_mainWindow);
    QVERIFY(window);
    // This row comes with the schema, under the key 21120015. cleanup() leaves JBAccountObj alone,
    // so the new name lasts for the rest of the run.
    window->suitreeBase()->setCurrentItem(item(*window, "现金"));
    frame::TfrmTypeEdit *editor = window->TypeEdit();
    QString shownCode;
    test::whenModal<frame::TfrmTypeEdit>([&](frame::TfrmTypeEdit *) {
        shownCode = editor->suidbCode()->text();
        // setText replaces the old name, while keyClicks below adds to what the memo field already
        // holds.
        editor->suidnName()->setText("库存现金");
        auto *memo = editor->findChild<QLineEdit *>("suidbMemo");
        QVERIFY(memo);
        QTest::keyClicks(memo, "till");
        editor->suibtSave()->click();
    });
    window->tvxAction().bEdit->trigger();
    // shownCode starts empty, so this also proves that the editor opened and the callback ran.
    QCOMPARE(shownCode, "015");
    QTreeWidgetItem *renamed = item(*window, "库存现金");
    QVERIFY(renamed);
    // Saving must keep the selection on the edited node.
    QCOMPARE(window->suitreeBase()->currentItem(), renamed);
    auto stored = db().query("SELECT TypeName, Memo, AutoCode FROM JBAccountObj WHERE TypeNo = '21120015'");
    QVERIFY(stored && stored->rowCount() == 1);
    QCOMPARE(stored->value(0, "TypeName").toString(), "库存现金");
    QCOMPARE(stored->value(0, "Memo").toString(), "till");
    // Renaming leaves the path alone. It is made of three keys: 21120001, 21120014 and the node's
    // own 21120015.
    QCOMPARE(stored->value(0, "AutoCode").toString(), "211200012112001421120015");
}

void tst_TypeTrees::expenseTypesAreWalkedByParent()
{
    const TypeNode rent = addNode(frame::ExpenseTypeTable(), "10002", "Rent");
    // The parent 10019999 has no row, although the path 10019999 + 10019998 looks complete. A tree
    // built by going from parent to child cannot reach this node.
    exec("INSERT INTO JBExpenseType (TypeNo, TypeCode, TypeName, ParentNo, AutoCode) "
         "VALUES ('10019998', '998', 'Orphan', '10019999', '1001999910019998')");
    auto window = open("TfrmExpenseType", &m_mainWindow);
    QVERIFY(window);
    QTreeWidgetItem *root = window->suitreeBase()->topLevelItem(0);
    QCOMPARE(root->childCount(), 2);
    // The stored caption ends in a space, and captions are compared exactly.
    QCOMPARE(root->child(0)->text(0), "Income ");
    QTreeWidgetItem *rentItem = item(*window, "Rent");
    QVERIFY(rentItem);
    QCOMPARE(rentItem->parent(), root->child(1));
    QCOMPARE(frame::NodeData(rentItem)->AutoValue, rent.autoCode);
    QVERIFY(!item(*window, "Orphan"));
}

void tst_TypeTrees::deleteRefusalsKeepTheNode_data()
{
    QTest::addColumn<bool>("withChild");
    QTest::addColumn<bool>("withGoods");
    QTest::addColumn<QString>("message");
    QTest::newRow("sub-types") << true << false << QString(frame::TypeHasChildrenText);
    QTest::newRow("goods of the type") << false << true << QString(frame::TypeInUseText);
    // An empty message means that the deletion goes through.
    QTest::newRow("free leaf") << false << false << QString();
}

void tst_TypeTrees::deleteRefusalsKeepTheNode()
{
    QFETCH(bool, withChild);
    QFETCH(bool, withGoods);
    QFETCH(QString, message);
    const TypeNode coats = addNode(frame::GoodsTypeTable(), "0", "Coats");
    if (withChild)
        addNode(frame::GoodsTypeTable(), coats.key, "Rain coats");
    if (withGoods)
        exec("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, GoodsTypeNo) VALUES ('1001000001', '00001', 'Coat', '" +
             coats.key + "')");
    auto window = open("TfrmGoodsType", &m_mainWindow);
    QVERIFY(window);
    window->suitreeBase()->setCurrentItem(item(*window, "Coats"));
    window->tvxAction().bDeleteOrder->trigger();

    // The tree and the table have to agree, whichever way it went. A failed count gives -1, which
    // matches neither 1 nor 0.
    const bool kept = item(*window, "Coats") != nullptr;
    const auto rows = db().scalar("SELECT COUNT(*) FROM JBGoodsType WHERE GoodsTypeName = 'Coats'");
    QCOMPARE(rows.valueOr(-1).toInt(), kept ? 1 : 0);
    if (message.isEmpty()) {
        QVERIFY(!kept);
        // For a free leaf the question is the last message: nothing is reported after the
        // deletion.
        QCOMPARE(m_messages->lastText(), "Are you sure to delete this category?");
    } else {
        QVERIFY(kept);
        QCOMPARE(m_messages->lastText(), message);
        QCOMPARE(m_messages->lastTitle(), "Hint");
    }
}

void tst_TypeTrees::doubleClickPicksOnlyInAPicker_data()
{
    QTest::addColumn<bool>("asPicker");
    QTest::addColumn<bool>("onRoot");
    QTest::newRow("picker, node") << true << false;
    QTest::newRow("picker, root") << true << true;
    QTest::newRow("maintenance, node") << false << false;
}

void tst_TypeTrees::doubleClickPicksOnlyInAPicker()
{
    QFETCH(bool, asPicker);
    QFETCH(bool, onRoot);
    const TypeNode mills = addNode(frame::SupplierTypeTable(), "0", "Mills");
    // On the second level key and path differ, so a mix-up of the two would show in the
    // comparisons below.
    const TypeNode cotton = addNode(frame::SupplierTypeTable(), mills.key, "Cotton mills");
    // Left over as if from an earlier pick; opening any of these windows has to clear it before a
    // node is chosen.
    frame::context().PickedTypeNo = "stale";

    auto window = open("TfrmSupplierType", asPicker ? &m_editor : &m_mainWindow);
    QVERIFY(window);
    QCOMPARE(window->isPicker(), asPicker);
    QVERIFY2(frame::context().PickedTypeNo.isEmpty(), "a stale pick never reaches the caller");
    QTreeWidgetItem *target = onRoot ? window->suitreeBase()->topLevelItem(0) : item(*window, "Cotton mills");
    QVERIFY(target);
    doubleClick(*window, target);

    // Only a real node in a picker counts. The root is no type, and in a maintenance window a
    // double click chooses nothing.
    const bool picked = asPicker && !onRoot;
    // A pick closes the window; otherwise it stays open and returns nothing.
    QCOMPARE(window->isVisible(), !picked);
    QCOMPARE(window->ReturnTypeNo(), picked ? cotton.key : QString());
    QCOMPARE(window->ReturnAutoCode(), picked ? cotton.autoCode : QString());
    QCOMPARE(window->ReturnTypeName(), picked ? "Cotton mills" : QString());
    // What the caller receives must match what the window itself reports.
    const frame::PickedType handed = frame::context().takePickedType();
    QCOMPARE(handed.no, picked ? cotton.key : QString());
    QCOMPARE(handed.name, picked ? "Cotton mills" : QString());
}

void tst_TypeTrees::aNodeAddedInThePickerIsPickedAtOnce()
{
    QString addedKey;
    // Two modal windows are nested here: this callback runs inside the picker and arms a second
    // one for the node editor.
    const test::ModalRun picker = test::whenModal<TfrmTypeBase>([&](TfrmTypeBase *window) {
        window->suitreeBase()->setCurrentItem(window->suitreeBase()->topLevelItem(0));
        saveInEditor(*window, "Wholesale");
        window->tvxAction().bAdd->trigger();
        addedKey = window->TypeEdit()->savedNode().key;
        QTreeWidgetItem *added = item(*window, "Wholesale");
        QVERIFY(added);
        doubleClick(*window, added);
        // The new node is on the first level, where path and key are the same.
        QCOMPARE(window->ReturnAutoCode(), addedKey);
    });
    const frame::PickedType picked = frame::PickTypeNode("TfrmClientTpye", &m_editor);
    QVERIFY(picker.ran());
    // Without this, an empty key on both sides would pass the comparisons that follow.
    QVERIFY(!addedKey.isEmpty());
    QCOMPARE(picked.no, addedKey);
    QCOMPARE(picked.name, "Wholesale");
    QCOMPARE(picked.autoCode, addedKey);
    // The pick is emptied once it has been handed over, so the next caller cannot receive it
    // again.
    QVERIFY(frame::context().PickedTypeNo.isEmpty());
    QVERIFY(frame::context().PickedTypeName.isEmpty());
}

void tst_TypeTrees::f2InTheDepartmentsTogglesTheDevelopmentMenuForTheAdministrator()
{
    auto window = open("TfrmDepartMent", &m_mainWindow);
    QVERIFY(window);
    // Shortcuts work only in the active window, so the window is activated and its tree focused
    // before the keys are sent.
    QApplication::setActiveWindow(window.get());
    window->suitreeBase()->setFocus();
    QAction *design = m_mainWindow.findChild<QAction *>("NDesign");
    QTest::keyClick(window->suitreeBase(), Qt::Key_F2);
    QVERIFY(design->isVisible());
    QTest::keyClick(window->suitreeBase(), Qt::Key_F2);
    QVERIFY(!design->isVisible());

    // Changed while the window is open, so the right is checked when the key is pressed. The menu
    // is hidden at this point, and an F2 that still worked would show it.
    frame::context().CurrentUserCode = "clerk";
    QTest::keyClick(window->suitreeBase(), Qt::Key_F2);
    QVERIFY(!design->isVisible());
}

QTEST_MAIN(tst_TypeTrees)
#include "tst_typetrees_db.moc"
