/*
 * Opens the catalogue report windows over a small set of seeded documents and checks their rows,
 * footers, filters, cost masking and drill-down. The session seeds the tables before each test,
 * the reports open in a fresh MDI area, and a double-click on a bill row ends in a recording
 * window that the module registry supplies. The recorder notes class and bill number in one static
 * list, which the tests compare with what the row should have opened. The recorders have to be
 * registered before a report is drilled, and the list has to be emptied before each sequence that
 * is compared.
 */
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/base/OpenForms.h"
#include "backoffice/frame/forms/base/OpenModuleWindow.h"
#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/reports/forms/QuickPanel.h"
#include "backoffice/reports/forms/ReportWindows.h"
#include "backoffice/reports/forms/TfrmRootReport.h"
#include "backoffice/reports/rules/BillTypes.h"
#include "backoffice/reports/rules/members/CatalogA.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"

#include "support/BookSession.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace tvx;
using reports::TfrmRootReport;

namespace {

// Stands in for a bill window: records its class and the bill it was asked to open.
class RecordingBill : public frame::TfrmRootMDI {
    Q_OBJECT
public:
    // The number is taken from the login context while the window is being built, so whoever opens
    // a bill must have put it there beforehand. The expense test checks that OpenBillNo is empty
    // again afterwards.
    RecordingBill(const QString &className, QWidget *owner)
        : TfrmRootMDI(owner), billNo(frame::context().takeOpenBillNo()), className(className)
    {
        setModuleNo(ModuleNoOfClass(className));
        opened.append({className, billNo});
    }
    const QString billNo;
    const QString className;
    // Static, so the record outlives the windows and is shared by all instances. Entries stand in
    // the order of opening and stay until an explicit clear().
    static inline QList<QPair<QString, QString>> opened;
};

// This month's documents: two purchase orders of two suppliers (one name with a quote), a
// sales bill with costs, both stocktaking methods and expense bills of three series.
const QString Rows = QStringLiteral(
    "DELETE FROM JHOrderDetail; DELETE FROM JHOrder; DELETE FROM CKXSCheckDetail; DELETE FROM CKXSCheck;"
    "DELETE FROM CKCheckDetail; DELETE FROM CKCheck; DELETE FROM CKWholeCheckDetail; DELETE FROM CKWholeCheck;"
    "DELETE FROM XSExpenseDetail; DELETE FROM XSExpense; DELETE FROM JHExpenseDetail; DELETE FROM JHExpense;"
    "DELETE FROM CWExpenseDetail; DELETE FROM CWExpense;"
    "DELETE FROM JBSupplier WHERE SupplierNo IN ('QS1', 'QS2'); DELETE FROM JBClient WHERE ClientNo = 'QC1';"
    "DELETE FROM JBStore WHERE StoreNo = 'QT1'; DELETE FROM JBGoods WHERE GoodsNo = 'QG1';"
    "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES ('QS1', 'Q01', 'O''Neil');"
    "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES ('QS2', 'Q02', 'Acme');"
    "INSERT INTO JBClient (ClientNo, ClientCode, ClientName) VALUES ('QC1', 'Q01', 'Bee');"
    "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('QT1', 'Q01', 'Main');"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES ('QG1', 'Q01', 'Pen');"
    "INSERT INTO JHOrder (OrderNo, OrderDate, SupplierNo, StoreNo) VALUES ('PO1', CURRENT_DATE, 'QS1', 'QT1');"
    "INSERT INTO JHOrder (OrderNo, OrderDate, SupplierNo, StoreNo) VALUES ('PO2', CURRENT_DATE, 'QS2', 'QT1');"
    "INSERT INTO JHOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, BuyAmount, TaxAmount, Amount) VALUES ('PO1', 1, 'QG1', 2, 18, 2, 20);"
    "INSERT INTO JHOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, BuyAmount, TaxAmount, Amount) VALUES ('PO1', 2, 'QG1', 3, 27, 3, 30);"
    "INSERT INTO JHOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, BuyAmount, TaxAmount, Amount) VALUES ('PO2', 1, 'QG1', 1, 4, 1, 5);"
    "INSERT INTO CKXSCheck (OrderNo, OrderDate, ClientNo, StoreNo) VALUES ('XS1', CURRENT_DATE, 'QC1', 'QT1');"
    "INSERT INTO CKXSCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, CKPrice, CKAmount, SaleAmount, Amount) VALUES ('XS1', 1, 'QG1', 1, 3.25, 3.25, 8, 9);"
    "INSERT INTO CKCheck (OrderNo, OrderDate, StoreNo) VALUES ('ST1', CURRENT_DATE, 'QT1');"
    "INSERT INTO CKWholeCheck (OrderNo, OrderDate, StoreNo) VALUES ('WC1', CURRENT_DATE, 'QT1');"
    "INSERT INTO CKCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, RealQuantity, AccountQuantity) VALUES ('ST1', 1, 'QG1', 1, 5, 4);"
    "INSERT INTO CKWholeCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, RealQuantity, AccountQuantity) VALUES ('WC1', 1, 'QG1', -1, 3, 4);"
    "INSERT INTO XSExpense (OrderNo, OrderDate, ClientNo) VALUES ('XF1', CURRENT_DATE, 'QC1');"
    "INSERT INTO XSExpense (OrderNo, OrderDate, ClientNo) VALUES ('ZZ1', CURRENT_DATE, 'QC1');"
    "INSERT INTO JHExpense (OrderNo, OrderDate, SupplierNo) VALUES ('CY1', CURRENT_DATE, 'QS1');"
    "INSERT INTO CWExpense (OrderNo, OrderDate, RePayName) VALUES ('FY1', CURRENT_DATE, 'Till');"
    "INSERT INTO XSExpenseDetail (OrderNo, SerialNo, Amount) VALUES ('XF1', 1, 7);"
    "INSERT INTO XSExpenseDetail (OrderNo, SerialNo, Amount) VALUES ('ZZ1', 1, 1);"
    "INSERT INTO JHExpenseDetail (OrderNo, SerialNo, Amount) VALUES ('CY1', 1, 8);"
    "INSERT INTO CWExpenseDetail (OrderNo, SerialNo, ExpenseName, Amount) VALUES ('FY1', 1, 'Rent', 9)");

// The area that openMember() passes on as the place for its windows, replaced by init() for each
// test. As a QPointer it reads as null once the area is destroyed.
QPointer<QMdiArea> area;

// Null when the class gives no window or one that is not a TfrmRootReport, so callers check the
// pointer before using it. The name is the registered class, with its leading T.
TfrmRootReport *openMember(const QString &className)
{
    return qobject_cast<TfrmRootReport *>(frame::OpenModuleWindow(className, frame::OpenMode::Single, area, nullptr));
}

// Clicks the button itself, found by object name, so the rows are fetched with whatever the filter
// fields hold at that moment.
void search(TfrmRootReport &w) { QTest::mouseClick(w.pnlSimpleQuery()->findChild<QPushButton *>("suiBtQuery"), Qt::LeftButton); }

// Double-clicks the row whose `field` is `value`.
bool drill(TfrmRootReport &w, const char *field, const QString &value)
{
    // locate() has to leave the found row current, because the signal below carries currentRow().
    // False means there is no such row and nothing was emitted. True says only that the
    // double-click was sent, not that a bill opened: ZZ1 in the expense test returns true and
    // opens none.
    if (!w.dtsReport().locate(QString::fromLatin1(field), value))
        return false;
    emit w.dbgReport()->rowDoubleClicked(w.dtsReport().currentRow());
    return true;
}

// Finds a window that is already open and never creates one. It goes by form name, such as
// frmQryJHOrderDetail, without the T that the class names given to openMember() carry.
TfrmRootReport *openForm(const char *formName)
{
    return qobject_cast<TfrmRootReport *>(frame::FindOpenForm(QString::fromLatin1(formName)));
}

// Reads through the grid's model, so the result is the text as displayed, mask included;
// dtsReport().value() gives the value underneath.
QString shown(TfrmRootReport &w, const char *field, int row)
{
    grid::DataSetModel *model = w.dbgReport()->model();
    return model->data(model->index(row, model->columnOfField(QString::fromLatin1(field)))).toString();
}

} // namespace

class tst_CatalogWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("qrycat"));
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        reports::registerReportWindows();
        // Each bill class gets a factory for the recorder, so drilling never needs a real bill
        // window. The factory captures its own copy of className because it is called long after
        // this loop variable is gone.
        for (const reports::BillType &type : reports::BillTypes()) {
            const QString className = type.className;
            frame::ModuleRegistry::instance().add(
                className, [className](QWidget *owner) { return new RecordingBill(className, owner); });
        }
    }
    void init()
    {
        const Status started = m_book.startTest(Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
        RecordingBill::opened.clear();
        area = new QMdiArea;
        area->resize(1200, 800);
        area->show();
    }
    void cleanup() { m_book.endTest(); }
    void cleanupTestCase() { m_book.close(); }

    void everyRowOpensFromItsClassWithItsFooters();
    void aSummaryRowEqualsItsDrilledListAndTheListOpensTheBill();
    void expenseAndStocktakingListsOpenTheWindowOfTheNumber();
    void costColumnsAreMaskedWithoutTheCostRight();
    void theAllBillsListOpensEveryBillType();

private:
    test::BookSession m_book;
};

void tst_CatalogWindows::everyRowOpensFromItsClassWithItsFooters()
{
    // Walks the whole member table, so a member added there is covered without touching this test.
    for (const reports::QueryMember &member : reports::members::catalogAMembers()) {
        TfrmRootReport *w = openMember(member.className);
        QVERIFY2(w, qPrintable(member.className));
        QCOMPARE(w->windowTitle(), member.caption);
        // The check is repeated after each opening and a failure ends the test, so the class named
        // in the output is the one whose opening raised the message.
        QVERIFY2(m_book.messages().texts().isEmpty(), qPrintable(member.className + m_book.messages().texts().join('|')));
        // The footer cell under the first sum field holds the label, not a figure. The sums
        // themselves are checked in the drill-down and expense tests.
        if (!member.sumFields.isEmpty())
            QCOMPARE(w->dbgReport()->footerValue(member.sumFields.first()).toString(), QStringLiteral("Total"));
        // Members with a period field start on the current month. The seeded documents are dated
        // CURRENT_DATE, so they fall inside that period without any filter being set.
        if (!member.periodField.isEmpty())
            QCOMPARE(w->lblExplain()->text(), QStringLiteral("[ Time:This month ]"));
        // Deleted at once, so that the next member does not open beside a leftover window.
        w->close();
        delete w;
    }
}

void tst_CatalogWindows::aSummaryRowEqualsItsDrilledListAndTheListOpensTheBill()
{
    TfrmRootReport *summary = openMember(QStringLiteral("TfrmQryJHOrderTotal"));
    QVERIFY(summary);
    // One row for each order, not for each detail line: PO1 has two lines and PO2 one. The footer
    // adds 20 + 30 for PO1 and 5 for PO2, which makes 55.
    QCOMPARE(summary->dtsReport().rowCount(), 2);
    QCOMPARE(summary->dbgReport()->footerValue("Amount").toDouble(), 55.0);

    // A supplier with a quote filters the summary and travels into the list.
    QTest::keyClicks(summary->findChild<QLineEdit *>("suiEdtSupplier"), "O'Neil");
    search(*summary);
    QCOMPARE(summary->dtsReport().rowCount(), 1);
    // Kept for comparison with the list. Only PO1 is left, with 20 + 30 = 50 as amount and 2 + 3 =
    // 5 as quantity.
    const double rowAmount = summary->dtsReport().value(0, "Amount").toDouble();
    const double rowQuantity = summary->dtsReport().value(0, "Quantity").toDouble();
    QVERIFY(drill(*summary, "OrderNo", "PO1"));
    TfrmRootReport *list = openForm("frmQryJHOrderDetail");
    QVERIFY(list);
    // The list must take over the filter of the summary. Otherwise its footers could cover other
    // suppliers and would no longer match the row that was drilled.
    QCOMPARE(list->findChild<QLineEdit *>("suiEdtSupplier")->text(), QStringLiteral("O'Neil"));
    QCOMPARE(list->dtsReport().rowCount(), 2);
    QCOMPARE(list->dbgReport()->footerValue("Amount").toDouble(), rowAmount);
    QCOMPARE(list->dbgReport()->footerValue("Quantity").toDouble(), rowQuantity);

    // The second drill starts from a detail line, and both lines carry PO1. One double-click must
    // give exactly one bill window.
    QVERIFY(drill(*list, "OrderNo", "PO1"));
    QCOMPARE(RecordingBill::opened, (QList<QPair<QString, QString>>{{"TfrmBuyOrder", "PO1"}}));
}

void tst_CatalogWindows::expenseAndStocktakingListsOpenTheWindowOfTheNumber()
{
    TfrmRootReport *expenses = openMember(QStringLiteral("TfrmQryExpenseDetail"));
    QVERIFY(expenses);
    // The list joins three expense tables: XF1 with 7 and ZZ1 with 1, CY1 with 8, FY1 with 9,
    // together 25.
    QCOMPARE(expenses->dtsReport().rowCount(), 4);
    QCOMPARE(expenses->dbgReport()->footerValue("Amount").toDouble(), 25.0);
    // The number decides the window, not the table: ZZ1 lies in XSExpense just as XF1 does, yet it
    // is missing from the expected list below because its series belongs to no window.
    for (const char *number : {"XF1", "FY1", "CY1", "ZZ1"})
        QVERIFY(drill(*expenses, "OrderNo", QString::fromLatin1(number)));
    TfrmRootReport *checks = openMember(QStringLiteral("TfrmQryCKCheckDetail"));
    QVERIFY(checks);
    // ST1 and WC1 come from the two stocktaking tables, and each has to reach the window of its
    // own method.
    for (const char *number : {"ST1", "WC1"})
        QVERIFY(drill(*checks, "OrderNo", QString::fromLatin1(number)));
    QCOMPARE(RecordingBill::opened, (QList<QPair<QString, QString>>{{"TfrmXSExpense", "XF1"},
                                                                    {"TfrmCWExpense", "FY1"},
                                                                    {"TfrmJHExpense", "CY1"},
                                                                    {"TfrmCKCheck", "ST1"},
                                                                    {"TfrmCKAllCheck", "WC1"}}));
    // Checked after all drills, ZZ1 included: a number left behind here would be picked up by the
    // next bill window to open.
    QVERIFY(frame::context().OpenBillNo.isEmpty());
}

void tst_CatalogWindows::costColumnsAreMaskedWithoutTheCostRight()
{
    TfrmRootReport *list = openMember(QStringLiteral("TfrmQryCKXSCheckDetail"));
    QVERIFY(list);
    // The session's first user may see costs, which shows that the column holds a real value
    // before the mask is tested.
    QCOMPARE(shown(*list, "CKAmount", 0), QStringLiteral("3.25"));
    // The user changes while the report stays open, so the refresh below is what has to apply the
    // rights of the new login.
    test::logInAs(QStringLiteral("9"), QStringLiteral("clerk"), QStringLiteral("Clerk"));
    list->toolbar()->findChild<QToolButton *>("bbtBB")->click(); // Refresh
    QCOMPARE(shown(*list, "CKAmount", 0), QStringLiteral("******"));
    QCOMPARE(shown(*list, "CKPrice", 0), QStringLiteral("******"));
    QCOMPARE(shown(*list, "SaleAmount", 0), QStringLiteral("8"));
    // Masking concerns the display alone. The data set still holds 3.25, so code that reads it
    // directly gets the cost whatever the user's rights are.
    QCOMPARE(list->dtsReport().value(0, "CKAmount").toDouble(), 3.25);
}

void tst_CatalogWindows::theAllBillsListOpensEveryBillType()
{
    // One header in every bill table; stock-in and stock-out bills of negative amount are returns.
    const char *const tables[] = {"JHOrder", "JHReOrder", "XSOrder", "XSReOrder", "JHExpense", "JHPay", "XSExpense",
                                  "XSReceive", "CKInitStore", "CKMove", "CKOtherInOut", "CKCombine", "CKDepart",
                                  "CKLose", "CKCheck", "CKWholeCheck", "CKSaveCheck", "CWExpense", "CWInCome", "CWBank",
                                  "SCMPlan", "SCManuOrder", "SCTakeMaterial", "SCReturnMaterial", "SCInStoreOrder"};
    // Removes the detail lines that init() seeded, and the headers of the two tables that get a
    // pair of bills further down. The other header tables are emptied one by one in the loop.
    QString script = QStringLiteral(
        "DELETE FROM JHOrderDetail; DELETE FROM CKCheckDetail; DELETE FROM CKWholeCheckDetail; DELETE FROM XSExpenseDetail;"
        "DELETE FROM JHExpenseDetail; DELETE FROM CWExpenseDetail; DELETE FROM CKXSCheckDetail; DELETE FROM CKXSCheck;"
        "DELETE FROM CKJHCheck;");
    // arg() replaces each %1 in the text, so a bill's number equals its table name: the row in
    // CKMove has the number CKMove.
    for (const char *table : tables)
        script += QStringLiteral("DELETE FROM %1; INSERT INTO %1 (OrderNo, OrderDate) VALUES ('%1', CURRENT_DATE);")
                      .arg(QLatin1String(table));
    // Two rows per table, told apart by sign: CKXSCheck with 5 is the normal bill, CKXSCheckR with
    // -5 the return.
    for (const char *table : {"CKJHCheck", "CKXSCheck"})
        script += QStringLiteral("INSERT INTO %1 (OrderNo, OrderDate, Amount) VALUES ('%1', CURRENT_DATE, 5);"
                                 "INSERT INTO %1 (OrderNo, OrderDate, Amount) VALUES ('%1R', CURRENT_DATE, -5);")
                      .arg(QLatin1String(table));
    QVERIFY2(m_book.db().executeScript(script), "seeding the bills");

    TfrmRootReport *all = openMember(QStringLiteral("TfrmQryAllOrderMsg"));
    QVERIFY(all);
    // 25 tables with one bill and two tables with two give 29 rows, which must equal the number of
    // bill types. A type added to BillTypes() therefore needs a row in this script too.
    QCOMPARE(all->dtsReport().rowCount(), reports::BillTypes().size());
    // The box offers one entry besides the types.
    QCOMPARE(all->findChild<QComboBox *>("suiEdtOrderType")->count(), reports::BillTypes().size() + 1);
    for (int row = 0; row < all->dtsReport().rowCount(); ++row) {
        // text() takes no row and reads the current one, so the row has to be set before the type
        // and number are read.
        all->dtsReport().setCurrentRow(row);
        const QString type = all->dtsReport().text("OrderType");
        // Emptied for each row, so the comparison below also catches a double-click that opens two
        // windows.
        RecordingBill::opened.clear();
        emit all->dbgReport()->rowDoubleClicked(row);
        QCOMPARE(RecordingBill::opened,
                 (QList<QPair<QString, QString>>{{reports::BillWindowClass(type), all->dtsReport().text("OrderNo")}}));
    }

    // The type box keeps the rows whose type contains the chosen caption.
    QComboBox *types = all->findChild<QComboBox *>("suiEdtOrderType");
    types->setCurrentText(QStringLiteral("Sales Order"));
    search(*all);
    // Each type has one seeded bill, so a single row also shows that no other type's caption
    // contains this text.
    QCOMPARE(all->dtsReport().rowCount(), 1);
}

// The classes with Q_OBJECT are defined in this .cpp, so the moc output has to be included below
// them.
QTEST_MAIN(tst_CatalogWindows)
#include "tst_catalogwindows_db.moc"
