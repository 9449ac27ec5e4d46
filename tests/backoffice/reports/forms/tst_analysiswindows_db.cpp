/*
 * Drives report windows through their widgets, on rows seeded for each test, and checks their
 * totals, their drill-downs and the bills they open. A test opens a window with openMember,
 * selects a row, and triggers a button or emits the grid's double click; openForm then finds the
 * report this led to. For four bill classes a recorder is registered that notes its class and bill
 * number. The MDI area is shared: init() creates it and cleanup() deletes it, so openMember
 * belongs between the two.
 */
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/base/OpenForms.h"
#include "backoffice/frame/forms/base/OpenModuleWindow.h"
#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/reports/forms/QuickPanel.h"
#include "backoffice/reports/forms/ReportWindows.h"
#include "backoffice/reports/forms/TfrmRootReport.h"
#include "backoffice/reports/rules/QueryMembers.h"
#include "backoffice/reports/rules/members/CatalogB.h"
#include "platform/grid/DataGrid.h"

#include "support/BookSession.h"
#include "support/MessageRecorder.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QPointer>
#include <QTest>

using namespace tvx;
using reports::TfrmRootReport;

namespace {

// Stands in for a bill window: records its class and the bill it was asked to open.
class RecordingBill : public frame::TfrmRootMDI {
    Q_OBJECT
public:
    // The bill number is taken from the shared context while the window is being built, which is
    // how the opening code hands it over.
    RecordingBill(const QString &className, QWidget *owner)
        : TfrmRootMDI(owner), billNo(frame::context().takeOpenBillNo()), className(className)
    {
        setModuleNo(ModuleNoOfClass(className));
        opened.append(this);
    }
    const QString billNo;
    const QString className;
    // Plain pointers in order of creation. Nothing here removes a closed window, so init() clears
    // the list, and a test may follow them only while its windows live.
    static inline QList<RecordingBill *> opened;
};

// This month: two receipts of O'Neil (one of them a return), one receipt without supplier or
// seller, an unaudited receipt; one sale and one return of a sale; two manufacture orders with a
// material line each; stock of both goods. Last year: one receipt.
const QString Rows = QStringLiteral(
    "DELETE FROM SCManuOrderDetail; DELETE FROM SCManuOrder; DELETE FROM CKCurrStore;"
    "DELETE FROM CKJHCheckDetail; DELETE FROM CKJHCheck; DELETE FROM CKXSCheckDetail; DELETE FROM CKXSCheck;"
    "DELETE FROM JBGoods; DELETE FROM JBEmployee; DELETE FROM JBStore; DELETE FROM JBClient; DELETE FROM JBSupplier;"
    "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES ('S1', 'S1', 'O''Neil');"
    "INSERT INTO JBClient (ClientNo, ClientCode, ClientName) VALUES ('C1', 'C1', 'Corner');"
    "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', 'W1', 'Main');"
    "INSERT INTO JBEmployee (EmployeeNo, EmployeeCode, EmployeeName) VALUES ('E1', 'E1', 'Ann');"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES ('G1', 'G1', 'Tea');"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES ('G2', 'G2', 'Cup');"
    "INSERT INTO CKJHCheck (OrderNo, OrderDate, SupplierNo, StoreNo, EmployeeNo, CheckFlag, InOutTypeNo) VALUES"
    " ('P1', CURRENT_DATE, 'S1', 'W1', 'E1', 1, 1), ('P2', CURRENT_DATE, 'S1', 'W1', 'E1', 1, 2),"
    " ('P3', CURRENT_DATE, NULL, 'W1', NULL, 1, 1), ('P4', CURRENT_DATE, 'S1', 'W1', 'E1', 0, 1),"
    " ('P5', '2001-01-15', 'S1', 'W1', 'E1', 1, 1);"
    "INSERT INTO CKJHCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, BuyAmount, TaxAmount, Amount) VALUES"
    " ('P1', 1, 'G1', 10, 90, 10, 100), ('P1', 2, 'G2', 5, 45, 5, 50), ('P2', 1, 'G1', 3, 27, 3, 30),"
    " ('P3', 1, 'G2', 2, 18, 2, 20), ('P4', 1, 'G1', 7, 63, 7, 70), ('P5', 1, 'G1', 1, 9, 1, 10);"
    "INSERT INTO CKXSCheck (OrderNo, OrderDate, ClientNo, StoreNo, CheckFlag, InOutTypeNo) VALUES"
    " ('X1', CURRENT_DATE, 'C1', 'W1', 1, 1), ('X2', CURRENT_DATE, 'C1', 'W1', 1, 2);"
    "INSERT INTO CKXSCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, SaleAmount, TaxAmount, Amount, CKAmount) VALUES"
    " ('X1', 1, 'G1', 4, 72, 8, 80, 36), ('X2', 1, 'G1', 1, 18, 2, 20, 9);"
    "INSERT INTO SCManuOrder (OrderNo, OrderDate, GoodsNo, ManuQuantity, InStoreQty, CheckFlag) VALUES"
    " ('M1', CURRENT_DATE, 'G1', 10, 4, 1), ('M2', CURRENT_DATE, 'G2', 5, 5, 1);"
    "INSERT INTO SCManuOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, TakeQuantity, UsedQty) VALUES"
    " ('M1', 1, 'G2', 20, 8, 8), ('M2', 1, 'G1', 3, 3, 3);"
    "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('W1', 'G1', 20), ('W1', 'G2', 1)");

// Turns null by itself when cleanup() deletes the area.
QPointer<QMdiArea> area;

// Gives null when no window comes back or it is not a report window, so callers verify the result
// before using it.
TfrmRootReport *openMember(const QString &className)
{
    return qobject_cast<TfrmRootReport *>(frame::OpenModuleWindow(className, frame::OpenMode::Single, area, nullptr));
}

// Looks a window up by its form name, which lacks the T of the class names, as in
// frmQryCKSupplierDetail. Gives null when no such report window is open.
TfrmRootReport *openForm(const char *formName)
{
    return qobject_cast<TfrmRootReport *>(frame::FindOpenForm(QString::fromLatin1(formName)));
}

// The values are sorted, so a comparison does not depend on row order. Duplicates stay, as in P1,
// P1, P2, and a null becomes an empty string.
QStringList column(TfrmRootReport &w, const char *field)
{
    QStringList values;
    for (int row = 0; row < w.dtsReport().rowCount(); ++row)
        values << w.dtsReport().value(row, QString::fromLatin1(field)).toString();
    values.sort();
    return values;
}

double footer(TfrmRootReport &w, const char *field)
{
    return w.dbgReport()->footerValue(QString::fromLatin1(field)).toDouble();
}

// Makes the first row whose field shows `text` current.
bool selectRow(TfrmRootReport &w, const char *field, const QString &text)
{
    // A null value compares equal to an empty text, which lets a test select the row without
    // supplier or seller.
    for (int row = 0; row < w.dtsReport().rowCount(); ++row)
        if (w.dtsReport().value(row, QString::fromLatin1(field)).toString() == text)
            return w.dtsReport().setCurrentRow(row);
    return false;
}

// Clicks the panel's own query button, so the search takes the same path as a user's.
void search(TfrmRootReport &w)
{
    QTest::mouseClick(w.pnlSimpleQuery()->findChild<QPushButton *>("suiBtQuery"), Qt::LeftButton);
}

// Emits the signal for the current row, so selectRow has to come first.
void drill(TfrmRootReport &w) { emit w.dbgReport()->rowDoubleClicked(w.dtsReport().currentRow()); }

} // namespace

// Qt Test runs initTestCase and cleanupTestCase once, but init and cleanup around each test
// function and each data row. A test therefore starts with its own rows, an empty recorder list
// and a new area.
class tst_AnalysisWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("anawin"));
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        reports::registerReportWindows();
        for (const char *bill : {"TfrmCKJHOrder", "TfrmCKXSOrder", "TfrmBuyOrder", "TfrmSCInStoreOrder"}) {
            const QString className = QString::fromLatin1(bill);
            // The factory captures className by value because it runs after this loop has ended.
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
    void cleanup()
    {
        // Deleting the area takes its child windows with it, before the book's test is ended.
        delete area;
        m_book.endTest();
    }
    void cleanupTestCase() { m_book.close(); }

    void everyWindowOpensWithItsTotalsAndButtons_data();
    void everyWindowOpensWithItsTotalsAndButtons();
    void aSupplierTotalCountsReturnsAgainstReceiptsAndDrillsToItsLines();
    void aTotalRowWithoutSellerDrillsToTheLinesWithoutSeller();
    void aLineOpensItsBill();
    void theGoodsProfitSummaryDrillsByDoubleClickOnly();
    void aGoodsReceiptTotalDrillsToItsOrdersAndAnOrderToItsMaterials();
    void theUnsalableGoodsFollowTheirThresholdsAndRefuseLetters();

private:
    test::BookSession m_book;
};

// One data row per catalogue member, so a member added to the catalogue is tested without a change
// here.
void tst_AnalysisWindows::everyWindowOpensWithItsTotalsAndButtons_data()
{
    QTest::addColumn<QString>("className");
    for (const reports::QueryMember &m : reports::CatalogBMembers())
        QTest::newRow(qPrintable(m.className)) << m.className;
}

void tst_AnalysisWindows::everyWindowOpensWithItsTotalsAndButtons()
{
    QFETCH(QString, className);
    const reports::QueryMember *m = reports::FindQueryMember(className);
    QVERIFY(m);
    TfrmRootReport *w = openMember(className);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), m->caption);
    QCOMPARE(w->lblExplain()->text(), m->periodField.isEmpty() ? QString() : QStringLiteral("[ Time:This month ]"));
    // A member with parameters must open without rows and is searched before its totals are read.
    if (!m->parameters.isEmpty()) {
        QCOMPARE(w->dtsReport().rowCount(), 0);
        search(*w);
    }
    // The footer of the first summed field carries the word Total instead of a number, so a member
    // needs at least one entry in sumFields.
    QCOMPARE(w->dbgReport()->footerValue(m->sumFields.first()).toString(), QStringLiteral("Total"));
    // tbB leads from a total to its lines and tbC from a line to its bill, so each shows in its
    // own kind of view.
    QCOMPARE(w->findChild<QAction *>("tbB")->isVisible(), m->viewType == reports::ViewTotal);
    QCOMPARE(w->findChild<QAction *>("tbC")->isVisible(), m->viewType == reports::ViewDetail);
    for (const reports::PanelField &field : m->panel)
        QVERIFY2(w->findChild<QWidget *>(field.objectName), qPrintable(field.objectName));
}

void tst_AnalysisWindows::aSupplierTotalCountsReturnsAgainstReceiptsAndDrillsToItsLines()
{
    TfrmRootReport *total = openMember(QStringLiteral("TfrmQryCKSupplierTotal"));
    QVERIFY(total);
    QVERIFY(selectRow(*total, "SupplierName", QStringLiteral("O'Neil")));
    // 10 + 5 received, 3 returned; the unaudited bill and last year's stay out.
    const int row = total->dtsReport().currentRow();
    QCOMPARE(total->dtsReport().value(row, "Quantity").toDouble(), 12.0);
    // The row comes to 100 + 50 - 30 = 120. The footer has 20 more, from P3, which has no
    // supplier.
    const double rowAmount = total->dtsReport().value(row, "Amount").toDouble();
    QCOMPARE(rowAmount, 120.0);
    QCOMPARE(footer(*total, "Amount"), 140.0);

    total->findChild<QAction *>("tbB")->trigger();
    TfrmRootReport *lines = openForm("frmQryCKSupplierDetail");
    QVERIFY(lines);
    // P1 comes twice because it has two lines. The footer must equal the total row, so the return
    // counts negative here as well.
    QCOMPARE(column(*lines, "OrderNo"), (QStringList{"P1", "P1", "P2"}));
    QCOMPARE(footer(*lines, "Amount"), rowAmount);
    QCOMPARE(column(*lines, "Type"), (QStringList{"Purchase receiving", "Purchase receiving", "Purchase return"}));

    // The row whose supplier is missing leads to no lines.
    QVERIFY(selectRow(*total, "SupplierName", QString()));
    drill(*total);
    QCOMPARE(openForm("frmQryCKSupplierDetail")->dtsReport().rowCount(), 0);
}

void tst_AnalysisWindows::aTotalRowWithoutSellerDrillsToTheLinesWithoutSeller()
{
    TfrmRootReport *total = openMember(QStringLiteral("TfrmQryCKEmployeeTotal"));
    QVERIFY(total);
    QCOMPARE(column(*total, "EmployeeName"), (QStringList{"", "Ann"}));
    QVERIFY(selectRow(*total, "EmployeeName", QStringLiteral("")));
    // P3 is the receipt without an employee. Unlike the missing supplier in the test above, the
    // missing seller does lead to its line.
    drill(*total);
    TfrmRootReport *lines = openForm("frmQryCKEmployeeDetail");
    QVERIFY(lines);
    QCOMPARE(column(*lines, "OrderNo"), QStringList{"P3"});
}

void tst_AnalysisWindows::aLineOpensItsBill()
{
    TfrmRootReport *lines = openMember(QStringLiteral("TfrmQryCKXSClientDetail"));
    QVERIFY(lines);
    // 4 sold in X1 less 1 returned in X2.
    QCOMPARE(footer(*lines, "Quantity"), 3.0);
    QVERIFY(selectRow(*lines, "OrderNo", QStringLiteral("X2")));
    lines->findChild<QAction *>("tbC")->trigger();
    // Exactly one window may have opened, which relies on init() having cleared the list.
    QCOMPARE(RecordingBill::opened.size(), 1);
    QCOMPARE(RecordingBill::opened.first()->className, QStringLiteral("TfrmCKXSOrder"));
    QCOMPARE(RecordingBill::opened.first()->billNo, QStringLiteral("X2"));
}

void tst_AnalysisWindows::theGoodsProfitSummaryDrillsByDoubleClickOnly()
{
    TfrmRootReport *total = openMember(QStringLiteral("TfrmQryXSMLGoosTotal"));
    QVERIFY(total);
    QVERIFY(!total->findChild<QAction *>("tbB")->isVisible());
    // 80 sold at a cost of 36, 20 of it returned at a cost of 9.
    QCOMPARE(footer(*total, "ProfitAmount"), 33.0);
    // The client is typed but not searched for; the drill has to carry the text over to the panel
    // of the detail window.
    QTest::keyClicks(total->findChild<QLineEdit *>("suiEdtClient"), "Corner");
    QVERIFY(selectRow(*total, "GoodsCode", QStringLiteral("G1")));
    drill(*total);
    TfrmRootReport *lines = openForm("frmQryXSMLDetail");
    QVERIFY(lines);
    QCOMPARE(column(*lines, "OrderNo"), (QStringList{"X1", "X2"}));
    QCOMPARE(lines->findChild<QLineEdit *>("suiEdtClient")->text(), QStringLiteral("Corner"));
    // (80 - 36) - (20 - 9) = 33, so the lines add up to the total they came from.
    QCOMPARE(footer(*lines, "ProfitAmount"), 33.0);
}

void tst_AnalysisWindows::aGoodsReceiptTotalDrillsToItsOrdersAndAnOrderToItsMaterials()
{
    TfrmRootReport *total = openMember(QStringLiteral("TfrmQrySCInStoreGoodsTotal"));
    QVERIFY(total);
    QVERIFY(selectRow(*total, "GoodsCode", QStringLiteral("G1")));
    // M1 orders 10 and has 4 in store, which leaves 6 unfinished.
    QCOMPARE(total->dtsReport().value(total->dtsReport().currentRow(), "UnFinishQty").toDouble(), 6.0);
    drill(*total);
    TfrmRootReport *orders = openForm("frmQrySCManuDetail");
    QVERIFY(orders);
    // M2 makes G2 and stays out. The drill also fills the panel with the code and name of the
    // goods it came from.
    QCOMPARE(column(*orders, "OrderNo"), QStringList{"M1"});
    QCOMPARE(orders->findChild<QLineEdit *>("suiEdtGoodsCode")->text(), QStringLiteral("G1"));
    QCOMPARE(orders->findChild<QLineEdit *>("suiGoodsName")->text(), QStringLiteral("Tea"));

    // The order's lines are its materials, whatever goods it makes.
    QVERIFY(selectRow(*orders, "OrderNo", QStringLiteral("M1")));
    drill(*orders);
    TfrmRootReport *materials = openForm("frmQrySCManuDetail_TT");
    QVERIFY(materials);
    // G2 is the material of M1, with 8 used; G1 is the material of M2 and stays out.
    QCOMPARE(column(*materials, "MaterialCode"), QStringList{"G2"});
    QCOMPARE(footer(*materials, "UsedQty"), 8.0);
}

void tst_AnalysisWindows::theUnsalableGoodsFollowTheirThresholdsAndRefuseLetters()
{
    TfrmRootReport *w = openMember(QStringLiteral("TfrmQryXSZSTotal"));
    QVERIFY(w);
    QVERIFY(!w->findChild<QAction *>("tbB")->isVisible());
    auto *sold = w->findChild<QLineEdit *>("suiEdtOutQuantity");
    auto *stock = w->findChild<QLineEdit *>("suiEdtQuantity");
    // Tea sold 3 of this month and keeps 20; Cup sold none and keeps 1.
    const QDate today = m_book.value("SELECT CURRENT_DATE").toDate();
    // The seeded sales carry the database's current date, so the period is built from that date
    // and not from the local clock.
    w->findChild<QDateEdit *>("dtBeginDate")->setDate(QDate(today.year(), today.month(), 1));
    w->findChild<QDateEdit *>("dtEndDate")->setDate(today);
    QTest::keyClicks(sold, "5");
    // The blanks around 10 must not make the number invalid.
    QTest::keyClicks(stock, " 10 ");
    search(*w);
    // Tea passes with 3 sold, under 5, and 20 in stock, over 10; Cup fails on its stock of 1.
    QCOMPARE(column(*w, "GoodsCode"), QStringList{"G1"});
    QCOMPARE(footer(*w, "OutQuantity"), 3.0);
    // An emptied threshold sets no limit, so Cup can appear with 1 in stock. The name part "u"
    // matches Cup and not Tea.
    stock->clear();
    QTest::keyClicks(w->findChild<QLineEdit *>("suiGoodsName"), "u");
    search(*w);
    QCOMPARE(column(*w, "GoodsCode"), QStringList{"G2"});

    // Made before the search so that it is in place when the message comes.
    test::MessageRecorder messages;
    QTest::keyClicks(stock, "ten");
    search(*w);
    QCOMPARE(messages.lastText(), QStringLiteral("Please input a number in Stock qty greater than!"));
    // The refused search leaves the previous result in the grid.
    QCOMPARE(column(*w, "GoodsCode"), QStringList{"G2"});
}

// Creates the QApplication that the widgets need and runs the test slots. The moc file is included
// after the classes because its code needs their full definitions.
QTEST_MAIN(tst_AnalysisWindows)
#include "tst_analysiswindows_db.moc"
