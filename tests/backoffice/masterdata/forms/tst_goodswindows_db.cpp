/*
 * Drives the goods list, the goods editor, the goods picker and the colour and size group windows
 * against a test book, and checks the outcome in messages and tables. The book is opened and the
 * windows registered once, while GoodsRows puts the tables back to a known state before each test.
 * A test that works inside a dialog arms a whenModal handler first and then triggers the action
 * that opens it. That call returns once the dialog has closed, so the database is queried only
 * afterwards. The numbers and names in the expected values come from GoodsRows.
 */
#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/colorsize/ColorSizeMemberLists.h"
#include "backoffice/masterdata/forms/colorsize/ColorSizeWindows.h"
#include "backoffice/masterdata/forms/colorsize/TfrmColorSizeGroupEdit.h"
#include "backoffice/masterdata/forms/colorsize/TfrmColorSizeGroupList.h"
#include "backoffice/masterdata/forms/colorsize/TfrmSelectColorSize.h"
#include "backoffice/masterdata/forms/goods/GoodsColorSizePage.h"
#include "backoffice/masterdata/forms/goods/GoodsCombinePage.h"
#include "backoffice/masterdata/forms/goods/GoodsWindows.h"
#include "backoffice/masterdata/forms/goods/TfrmGoodsEdit.h"
#include "backoffice/masterdata/forms/goods/TfrmGoodsInfo.h"
#include "backoffice/masterdata/forms/goods/TfrmSelectGoods.h"
#include "backoffice/masterdata/forms/parties/QuickSearchPanel.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"

#include "backoffice/frame/forms/PartyModuleFixture.h"
#include "backoffice/masterdata/forms/MasterWindowDriver.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <optional>

using namespace tvx;
using masterdata::TfrmGoodsEdit;

namespace {

// Colours 101..103, sizes 201..202, a goods type; goods 1 (C-01) holds stock in colour 101,
// goods 2 (C-02) none; goods 3 and 4 can be components.
const QString GoodsRows = QStringLiteral(
    "DELETE FROM JBGoodsCombine; DELETE FROM JBClothBarcode; DELETE FROM JBGoodsPhoto; DELETE FROM CKCurrStoreCS; DELETE FROM CKCurrStore;"
    "DELETE FROM JBCGroupDetail WHERE CGroupNo <> '001'; DELETE FROM JBCGroup WHERE CGroupNo <> '001';"
    "DELETE FROM JBSGroupDetail WHERE SGroupNo <> '001'; DELETE FROM JBSGroup WHERE SGroupNo <> '001';"
    "DELETE FROM JBGoods; DELETE FROM JBColor WHERE ColorNo <> '001'; DELETE FROM JBSize WHERE SizeNo <> '001';"
    "DELETE FROM JBGoodsType; DELETE FROM XTUserLog;"
    "INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES ('101', '01', 'Red'), ('102', '02', 'Blue'), "
    "('103', '03', 'Green');"
    "INSERT INTO JBSize (SizeNo, SizeCode, SizeName) VALUES ('201', 'S', 'Small'), ('202', 'M', 'Medium');"
    "INSERT INTO JBGoodsType (GoodsTypeNo, GoodsTypeCode, GoodsTypeName, ParentNo, AutoCode) VALUES "
    "('10000001', '01', 'Tops', '0', '10000001');"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, BarCode, CombineFlag) VALUES "
    "('1', 'C-01', 'Shirt', 'C-01', 0), ('2', 'C-02', 'Coat', 'C-02', 0), ('3', 'P-03', 'Sleeve', 'P-03', 1), "
    "('4', 'P-04', 'Collar', 'P-04', 1);"
    "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('W1', '1', 0), ('W1', '2', 0);"
    "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES ('W1', '1', '101', '001', 2)");

// Reads column 1 of the top level items, where the lists show the name, in the order displayed.
// Comparing the result therefore checks the sorting as well as the content.
QStringList listTexts(QTreeWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(1);
    return texts;
}

} // namespace

// The tests share the open book but not its rows, so they can run in any order. Expected goods
// numbers 1 to 4 are the ones inserted by GoodsRows.
class tst_GoodsWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newGoodsWithOwnColoursGetsTheNextCodeTheTypeNameAndItsBarcodes();
    void goOnAddingCarriesTheGoodsButItsCodeBarcodeAndCost();
    void enterInThePickerReportsTheCurrentRowLast();
    void aColourTheGoodsHoldsStockInStaysOnItsOwnList();
    void goodsDeleteKeepsAGoodsWithStockAndRemovesOneWithout();
    void quickSearchListsTheCodesContainingTheText();
    void pickerReportsEveryMarkedGoodsAndTheComponentPageRefusesATwin();
    void systemGroupCanNeitherBeChangedNorDeleted();
    void groupEditorMovesAllAcrossAndBackAndSavesItsMembers();
    void pickDialogOfAnEmptyGroupClosesAtOnce();

private:
    db::Connection &db() { return m_book.db(); }
    // Fetches a single value, so the queries below are written to yield one row and one column,
    // joining several columns with '/' where more than one matters.
    QVariant value(const QString &sql) { return test::scalarOf(db(), sql); }

    test::BookSession m_book;
};

void tst_GoodsWindows::initTestCase()
{
    // No script is passed here, since the rows come in with each test's start.
    const Status opened = m_book.open(QStringLiteral("goodswin"));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    masterdata::registerColorSizeWindows();
    masterdata::registerGoodsWindows();
}

void tst_GoodsWindows::init()
{
    // A failed reset would show up as puzzling numbers later on, so its error is reported before
    // the test body runs.
    const Status started = m_book.startTest(GoodsRows);
    QVERIFY2(started.ok(), qPrintable(started.error()));
    // One test turns this flag off, so it is set again ahead of each test.
    frame::context().BirthAlarm = true;
}

void tst_GoodsWindows::cleanup() { m_book.endTest(); }

void tst_GoodsWindows::cleanupTestCase() { m_book.close(); }

void tst_GoodsWindows::newGoodsWithOwnColoursGetsTheNextCodeTheTypeNameAndItsBarcodes()
{
    auto list = test::openModuleWindow<masterdata::TfrmGoodsInfo>(QStringLiteral("TfrmGoodsInfo"));
    QVERIFY(list);
    // The editor opens inside the trigger of bAdd below, so everything the operator does in it is
    // prepared here.
    test::whenModal<TfrmGoodsEdit>([](TfrmGoodsEdit *e) {
        // the type as the type tree answers it
        e->dtsBaseInfo().setValue(QStringLiteral("GoodsTypeNo"), QStringLiteral("10000001"));
        e->dtsBaseInfo().setValue(QStringLiteral("GoodsTypeName"), QStringLiteral("Tops"));
        masterdata::ColorSizeMemberLists *colors = e->colorSizePage()->colorLists();
        // A colour that is moved leaves the available list, so the item at index 0 is a different
        // one the second time.
        colors->available()->setCurrentItem(colors->available()->topLevelItem(0)); // Red
        colors->moveRight();
        colors->available()->setCurrentItem(colors->available()->topLevelItem(0)); // Blue
        colors->moveRight();
        // ">>" takes every size but the system's "Non-Size"
        e->colorSizePage()->sizeLists()->moveAllRight();
        // Medium comes first although Small has the lower number, 201 against 202, so the list is
        // not sorted by number.
        QCOMPARE(listTexts(e->colorSizePage()->sizeLists()->chosen()), (QStringList{QStringLiteral("Medium"), QStringLiteral("Small")}));
        e->suibtSave()->click();
    });
    list->tvxAction().bAdd->trigger();
    QCOMPARE(test::messageTexts(m_book.messages()).join("|"), QStringLiteral("Saving the data has succeeded!"));
    // Nothing was typed for name, code or barcode. The name comes from the goods type, the code is
    // the next free one, and the barcode follows the code. CSOptions is 3 when the goods has both
    // its own colours and its own sizes.
    QCOMPARE(value("SELECT GoodsName || '/' || BarCode || '/' || CSOptions FROM JBGoods WHERE GoodsCode = '00001'")
                 .toString(),
             QStringLiteral("Tops/00001/3"));
    // The save gives out the goods number, so it is read back by the code for the queries below.
    const QString goodsNo = value("SELECT GoodsNo FROM JBGoods WHERE GoodsCode = '00001'").toString();
    // The chosen colours are stored as a group owned by the goods itself. Its two members are Red
    // and Blue.
    QCOMPARE(value("SELECT COUNT(*) FROM JBCGroupDetail d JOIN JBCGroup g ON g.CGroupNo = d.CGroupNo "
                   "WHERE g.OwnerGoodsNo = '" + goodsNo + "'").toInt(),
             2);
    // two colours by the two sizes: no barcode of a "Non-Size"
    QCOMPARE(value("SELECT COUNT(*) FROM JBClothBarcode WHERE GoodsNo = '" + goodsNo + "'").toInt(), 4);
}

void tst_GoodsWindows::goOnAddingCarriesTheGoodsButItsCodeBarcodeAndCost()
{
    // With the flag off, this test types the codes itself.
    frame::context().BirthAlarm = false;
    auto list = test::openModuleWindow<masterdata::TfrmGoodsInfo>(QStringLiteral("TfrmGoodsInfo"));
    QVERIFY(list);
    test::whenModal<TfrmGoodsEdit>([](TfrmGoodsEdit *e) {
        test::typeInto(e, QStringLiteral("GoodsCode"), QStringLiteral("N-1"));
        test::typeInto(e, QStringLiteral("GoodsName"), QStringLiteral("Vest"));
        test::typeInto(e, QStringLiteral("BarCode"), QStringLiteral("6901"));
        e->dtsBaseInfo().setValue(QStringLiteral("CostPrice"), 7);
        // The first save comes before a colour and size option is chosen. It must be refused with
        // a message and leave the editor open with its input, which the rest of the handler relies
        // on.
        e->suibtSave()->click();
        QVERIFY2(e->isVisible(), "no option chosen");
        QComboBox *option = e->cmbColorSizeOption();
        const int none = option->findText(QStringLiteral("Null"));
        option->setCurrentIndex(none);
        // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex. The
        // signal is emitted by hand so that the editor reacts as it would to the operator.
        emit option->activated(none);
        // While this box is ticked, a successful save keeps the editor open and prepares the next
        // goods from the one just saved.
        e->suichkContinue()->setChecked(true);
        e->suibtSave()->click();
        // Code and barcode identify a single goods and the cost belongs to it, so all three are
        // reset, the cost from 7 to 0. The name Vest is carried over.
        QCOMPARE(test::fieldInput(e, QStringLiteral("GoodsCode"))->text(), QString());
        QCOMPARE(test::fieldInput(e, QStringLiteral("BarCode"))->text(), QString());
        QCOMPARE(test::fieldInput(e, QStringLiteral("GoodsName"))->text(), QStringLiteral("Vest"));
        QCOMPARE(e->dtsBaseInfo().value(QStringLiteral("CostPrice")).toDouble(), 0.0);
        test::typeInto(e, QStringLiteral("GoodsCode"), QStringLiteral("N-2"));
        // Without the tick the save closes the editor, and only then does the trigger of bAdd
        // return.
        e->suichkContinue()->setChecked(false);
        e->suibtSave()->click();
    });
    list->tvxAction().bAdd->trigger();
    // One refusal and two saves, in that order. The doubled "&&" is part of the message text.
    QCOMPARE(test::messageTexts(m_book.messages()),
             (QStringList{"the Color && Size Option can not be empty!", "Saving the data has succeeded!",
                          "Saving the data has succeeded!"}));
    // The barcode was left empty for the second goods and became its code, N-2. The option "Null"
    // leaves it in the system groups 001 for both colours and sizes.
    QCOMPARE(value("SELECT GoodsName || '/' || BarCode || '/' || CGroupNo || '/' || SGroupNo FROM JBGoods "
                   "WHERE GoodsCode = 'N-2'").toString(),
             QStringLiteral("Vest/N-2/001/001"));
}

void tst_GoodsWindows::enterInThePickerReportsTheCurrentRowLast()
{
    // The owner is declared before the picker, so the picker is destroyed first. In the other
    // order the parent would delete a child that lives on the stack.
    QWidget owner;
    masterdata::TfrmSelectGoods picker(&owner);
    QList<std::pair<qint64, int>> received;
    connect(&picker, &masterdata::TfrmSelectGoods::GoodsSelected, &owner,
            [&](qint64 w, int l) { received.append({w, l}); });
    test::whenModal<masterdata::TfrmSelectGoods>([](masterdata::TfrmSelectGoods *p) {
        QItemSelectionModel *selection = p->dbgSelect()->view()->selectionModel();
        QAbstractItemModel *model = p->dbgSelect()->view()->model();
        // Row 3 is marked while the cursor goes to row 1, which stays unmarked. This separates the
        // marked rows from the current one, which a plain click would make the same.
        selection->select(model->index(3, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Ctrl+arrow: the cursor moves, the marks stay
        selection->setCurrentIndex(model->index(1, 0), QItemSelectionModel::NoUpdate);
        p->dbgSelect()->view()->setFocus();
        QTest::keyClick(p->dbgSelect()->view(), Qt::Key_Return);
    });
    picker.exec();
    // Enter leaves 1 in intChangeTap, whereas the select button leaves 2 in the picker test
    // further down, though two goods are reported in both cases.
    QCOMPARE(picker.intChangeTap, 1);
    // Each pair is a goods number and its running position, starting at 1. Goods 4 from the marked
    // row comes first, and goods 2 under the cursor follows although it was never marked.
    QCOMPARE(received, (QList<std::pair<qint64, int>>{{4, 1}, {2, 2}}));
}

void tst_GoodsWindows::aColourTheGoodsHoldsStockInStaysOnItsOwnList()
{
    // Goods 1 gets its own colour group 21 with three colours. GoodsRows has put 2 pieces of it
    // into stock in colour 101, which is Red.
    const Status own = db().executeScript(QStringLiteral(
        "INSERT INTO JBCGroup (CGroupNo, CGroupName, OwnerGoodsNo) VALUES ('21', 'C-01', '1');"
        "INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES ('21', '101'), ('21', '102'), ('21', '103');"
        "UPDATE JBGoods SET CGroupNo = '21', CSOptions = 1 WHERE GoodsNo = '1'"));
    QVERIFY2(own.ok(), qPrintable(own.error()));
    auto list = test::openModuleWindow<masterdata::TfrmGoodsInfo>(QStringLiteral("TfrmGoodsInfo"));
    QVERIFY(list);
    // The edit action works on the current row of the list, so the goods is located first.
    QVERIFY(list->dtsBaseData().locate(QStringLiteral("GoodsCode"), QStringLiteral("C-01")));
    test::whenModal<TfrmGoodsEdit>([](TfrmGoodsEdit *e) {
        masterdata::ColorSizeMemberLists *colors = e->colorSizePage()->colorLists();
        QCOMPARE(listTexts(colors->chosen()), (QStringList{"Red", "Blue", "Green"}));
        // Moving everything back takes Blue and Green but must leave Red, the colour in stock.
        colors->moveAllLeft();
        QCOMPARE(listTexts(colors->chosen()), QStringList{"Red"});
        e->suibtSave()->click();
    });
    list->tvxAction().bEdit->trigger();
    // The join goes through the group number the goods has now, so the check holds whichever group
    // the save has assigned.
    QCOMPARE(value("SELECT COUNT(*) FROM JBCGroupDetail d JOIN JBGoods g ON g.CGroupNo = d.CGroupNo "
                   "WHERE g.GoodsNo = '1' AND d.ColorNo = '101'").toInt(),
             1);
    QCOMPARE(value("SELECT COUNT(*) FROM JBCGroup WHERE OwnerGoodsNo = '1'").toInt(), 1);
    // The save does not rewrite group 21 but replaces it. The goods still owns exactly one group,
    // under another number, so a group number must not be kept across a save.
    QCOMPARE(value("SELECT COUNT(*) FROM JBCGroup WHERE CGroupNo = '21'").toInt(), 0);
}

void tst_GoodsWindows::goodsDeleteKeepsAGoodsWithStockAndRemovesOneWithout()
{
    auto list = test::openModuleWindow<masterdata::TfrmGoodsInfo>(QStringLiteral("TfrmGoodsInfo"));
    QVERIFY(list);
    QVERIFY(list->dtsBaseData().locate(QStringLiteral("GoodsCode"), QStringLiteral("C-01")));
    // Goods 1 has stock in CKCurrStoreCS, so the delete has to be refused.
    list->tvxAction().bDeleteOrder->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The data has set up the business relation, it can not be deleted."));
    // The stock row with quantity 0 must survive the refusal as well, which shows that the delete
    // did not stop halfway.
    QCOMPARE(value("SELECT COUNT(*) FROM CKCurrStore WHERE GoodsNo = '1'").toInt(), 1);

    QVERIFY(list->dtsBaseData().locate(QStringLiteral("GoodsCode"), QStringLiteral("C-02")));
    list->tvxAction().bDeleteOrder->trigger();
    QCOMPARE(value("SELECT COUNT(*) FROM JBGoods WHERE GoodsNo = '2'").toInt(), 0);
    // A CKCurrStore row with quantity 0 does not hold the goods back; it is removed together with
    // it.
    QCOMPARE(value("SELECT COUNT(*) FROM CKCurrStore WHERE GoodsNo = '2'").toInt(), 0);
    QVERIFY(!test::columnTexts(list->dtsBaseData(), QStringLiteral("GoodsCode")).contains(QStringLiteral("C-02")));
    // GoodsRows empties the log, so both entries were written during this test, in which one
    // delete was refused and one went through.
    QCOMPARE(value("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent LIKE 'Delete%'").toInt(), 2);
}

void tst_GoodsWindows::quickSearchListsTheCodesContainingTheText()
{
    auto list = test::openModuleWindow<masterdata::TfrmGoodsInfo>(QStringLiteral("TfrmGoodsInfo"));
    QVERIFY(list);
    list->quickSearch()->codeBox()->setText(QStringLiteral("-0"));
    // Both boxes apply together. All four codes contain "-0", and of the names only Coat and
    // Collar contain an "o", which leaves C-02 and P-04.
    list->quickSearch()->nameBox()->setText(QStringLiteral("o"));
    list->quickSearch()->Search();
    QCOMPARE(test::columnTexts(list->dtsBaseData(), QStringLiteral("GoodsCode")),
             (QStringList{"C-02", "P-04"}));
}

void tst_GoodsWindows::pickerReportsEveryMarkedGoodsAndTheComponentPageRefusesATwin()
{
    masterdata::GoodsCombinePage page;
    // The page is opened for goods 1, which has no components yet, so its later count of two
    // consists of the picked goods alone.
    page.OpenGoodsCombine(db(), QStringLiteral("1"));
    masterdata::TfrmSelectGoods picker(&page);
    // The text is a condition on the goods table that narrows what the picker offers. Only goods 3
    // and 4 have CombineFlag 1.
    picker.setWhereSelect(QStringLiteral(" CombineFlag=1 "));
    QList<std::pair<qint64, int>> received;
    connect(&picker, &masterdata::TfrmSelectGoods::GoodsSelected, &page, [&](qint64 w, int l) {
        received.append({w, l});
        // Each report is passed on to the page as it arrives, so the page adds its lines one goods
        // at a time.
        page.GoodsSelected(w, l);
    });
    test::whenModal<masterdata::TfrmSelectGoods>([](masterdata::TfrmSelectGoods *p) {
        QCOMPARE(test::columnTexts(p->dtsSelect(), QStringLiteral("GoodsCode")), (QStringList{"P-03", "P-04"}));
        QItemSelectionModel *selection = p->dbgSelect()->view()->selectionModel();
        QAbstractItemModel *model = p->dbgSelect()->view()->model();
        // Goods 4 is marked before goods 3, against the order of the list, and it is also the
        // first to be reported.
        selection->select(model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->select(model->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        p->findChild<QPushButton *>(QStringLiteral("suibtSelect"))->click();
    });
    picker.exec();
    QCOMPARE(received, (QList<std::pair<qint64, int>>{{4, 1}, {3, 2}}));
    QCOMPARE(picker.intChangeTap, 2);
    QCOMPARE(page.components().size(), 2);

    // a new line naming a goods listed already
    QVERIFY(page.dtsGoodsCombine().append());
    // Goods 3 is already a component, so naming it on the appended line must be refused with the
    // goods' name. The count stays at 2, which also shows that the blank line is not taken for a
    // component.
    page.AddComponentGoods(QStringLiteral("3"));
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Goods : Sleeve exist!"));
    QCOMPARE(page.components().size(), 2);
}

void tst_GoodsWindows::systemGroupCanNeitherBeChangedNorDeleted()
{
    auto list = test::openModuleWindow<masterdata::TfrmCGroupInfo>(QStringLiteral("TfrmCGroupInfo"));
    QVERIFY(list);
    // GoodsRows deletes all groups but 001, so the system group is there in each test.
    QVERIFY(list->dtsBaseData().locate(QStringLiteral("CGroupNo"), QStringLiteral("001")));
    // No handler is armed, because the refusal has to come before any editor opens.
    list->tvxAction().bEdit->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The system data can not be Modified!"));
    list->tvxAction().bDeleteOrder->trigger();
    // Deleting asks for confirmation first and refuses afterwards. mid(1) skips the message left
    // by the attempt to edit.
    QCOMPARE(test::messageTexts(m_book.messages()).mid(1),
             (QStringList{"Are you sure to delete the data?", "The system data can not be deleted!"}));
    QCOMPARE(value("SELECT COUNT(*) FROM JBCGroupDetail WHERE CGroupNo = '001'").toInt(), 1);
}

void tst_GoodsWindows::groupEditorMovesAllAcrossAndBackAndSavesItsMembers()
{
    auto list = test::openModuleWindow<masterdata::TfrmSGroup>(QStringLiteral("TfrmSGroup"));
    QVERIFY(list);
    test::whenModal<masterdata::TfrmSGroupEdit>([](masterdata::TfrmSGroupEdit *e) {
        masterdata::ColorSizeMemberLists *lists = e->memberLists();
        // The names are kept in their order, so the way across and back must restore the sorting
        // too, not only the members.
        const QStringList opened = listTexts(lists->available());
        lists->moveAllRight();
        QVERIFY(listTexts(lists->available()).isEmpty());
        lists->moveAllLeft();
        QCOMPARE(listTexts(lists->available()), opened);
        // Index 1 is Small, the size with number 201, which the query at the end expects as the
        // member of the new group.
        lists->available()->setCurrentItem(lists->available()->topLevelItem(1)); // Small
        lists->moveRight();
        test::typeInto(e, QStringLiteral("SGroupName"), QStringLiteral("Kids"));
        e->suibtSave()->click();
    });
    list->tvxAction().bAdd->trigger();
    QCOMPARE(value("SELECT d.SizeNo FROM JBSGroupDetail d JOIN JBSGroup g ON g.SGroupNo = d.SGroupNo "
                   "WHERE g.SGroupName = 'Kids'").toString(),
             QStringLiteral("201"));
}

void tst_GoodsWindows::pickDialogOfAnEmptyGroupClosesAtOnce()
{
    // The group exists but has no row in JBCGroupDetail, so the dialog has nothing to offer.
    QVERIFY(db().execute(QStringLiteral("INSERT INTO JBCGroup (CGroupNo, CGroupName) VALUES ('9', 'Empty')")));
    masterdata::TfrmSelectColorSize dialog;
    dialog.intType = 1;
    dialog.strGroupNo = QStringLiteral("9");
    dialog.strGoodsName = QStringLiteral("Shirt");
    // No handler is armed here. The dialog has to end its own exec() as rejected, or the test
    // would wait for an operator.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // Without a choice strCSNo reads "aaaa" and is not empty, so a caller cannot recognise a
    // missing choice by an empty number. The name, on the other hand, stays empty.
    QCOMPARE(dialog.strCSNo, QStringLiteral("aaaa"));
    QVERIFY(dialog.strColorSizeName.isEmpty());
    // The title is built with the goods name even though the dialog closes at once.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("选颜色［Shirt］"));
}

// The moc output is included after it because the test class lives in this source file.
QTEST_MAIN(tst_GoodsWindows)
#include "tst_goodswindows_db.moc"
