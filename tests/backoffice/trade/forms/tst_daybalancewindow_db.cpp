/*
 * Seeds one till bill in a book database and drives the daily balance through its window and
 * through the two unattended entry points. The quantity sold decides the outcome: 2 of 30 in stock
 * goes through, while 31 is refused unless MinusStorage is on. Results are read back from the
 * bill's TotalFlag, the stock row, the user log and the recorded message boxes. The tests share
 * one book and one global login context, so both are put back around each test.
 */
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/routines/desk/AutoBalanceTimer.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/trade/forms/daybalance/DayBalanceWindows.h"
#include "backoffice/trade/forms/daybalance/TfrmQTDaySale_Total.h"
#include "backoffice/trade/forms/daybalance/TfrmQTSaleCheck.h"
#include "accountdb/Procedures.h"
#include "backoffice/posting/StockPostings.h"
#include "platform/grid/DataGrid.h"

#include "support/BookSession.h"
#include "support/ModalDriver.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tvx;
using trade::TfrmQTDaySale_Total;

namespace {

// Belt (G2) with 30 in stock in W1 and a till bill selling `quantity` of it.
QString rowsSelling(int quantity)
{
    // The deletes come first so that G2, W1 and bill P1 can be inserted again for the next test.
    // The first arg fills %1 with the quantity and the second fills %2 with the line amount at
    // price 10, so rowsSelling(2) stores an amount of 20.
    return QStringLiteral(
               "DELETE FROM QTSaleOrderDetail; DELETE FROM QTSaleOrder; DELETE FROM XSReceiveDetail; "
               "DELETE FROM XSReceive; DELETE FROM CKXSCheckDetailCS; DELETE FROM CKXSCheckDetail; "
               "DELETE FROM CKXSCheck; DELETE FROM CKCurrStore; DELETE FROM XTUserLog;"
               "DELETE FROM JBGoods WHERE GoodsNo = 'G2'; DELETE FROM JBStore WHERE StoreNo = 'W1';"
               "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CostPrice) VALUES ('G2', 'C-G2', 'Belt', 4);"
               "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', 'W1', 'Main');"
               "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('W1', 'G2', 30);"
               "INSERT INTO QTSaleOrder (OrderNo, OrderDate, StoreNo, TotalFlag) VALUES ('P1', '2026-12-01 10:00:00', "
               "'W1', 0);"
               "INSERT INTO QTSaleOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, Price, Discount, Amount) "
               "VALUES ('P1', 1, 'G2', %1, 10, 100, %2)")
        .arg(quantity)
        .arg(quantity * 10);
}

} // namespace

class DayBalanceWindowTest : public QObject {
    Q_OBJECT

    test::BookSession m_book;

    std::unique_ptr<TfrmQTDaySale_Total> openWindow()
    {
        // The registry builds the window by class name, and qobject_cast gives null when the
        // result is of another class. Callers therefore check the pointer before using it.
        std::unique_ptr<TfrmQTDaySale_Total> w(qobject_cast<TfrmQTDaySale_Total *>(
            frame::ModuleRegistry::instance().create(QStringLiteral("TfrmQTDaySale_Total"), nullptr)));
        if (w)
            w->show();
        return w;
    }
    static void click(QWidget &w, const char *button)
    {
        // Buttons are found by object name, which is also the failure text. A failed check leaves
        // this helper before the null button could be clicked.
        auto *b = w.findChild<QPushButton *>(QLatin1String(button));
        QVERIFY2(b, button);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The seed holds a single bill with TotalFlag 0, so this gives 0 before a successful balance
    // and 1 after it.
    int balancedBills() { return m_book.value(QStringLiteral("SELECT COUNT(*) FROM QTSaleOrder WHERE TotalFlag = 1")).toInt(); }

private slots:
    void initTestCase()
    {
        accountdb::registerProcedures();
        posting::registerStockPostings();
        // openWindow finds the window by its registered name, so this has to run before the first
        // test.
        trade::registerDayBalanceWindows();
        const Status opened = m_book.open(QStringLiteral("daybal"));
        QVERIFY2(opened, qPrintable(opened.error()));
    }
    // The context outlives a test, and unattendedRunsShowNoBoxes switches MinusStorage on. Without
    // this reset a sale of 31 from 30 could go through where a test expects a refusal.
    void init() { frame::context().MinusStorage = false; }
    void cleanup() { m_book.endTest(); }

    void balancesByButtonThenFindsNothingLeft()
    {
        QVERIFY(m_book.startTest(rowsSelling(2)));
        auto w = openWindow();
        QVERIFY(w);
        QVERIFY(w->progressBar()->isHidden());
        click(*w, "suiButton1");
        QCOMPARE(m_book.messages().lastText(), QStringLiteral("Daily balance succeeds!"));
        QVERIFY(w->progressBar()->isHidden());
        QCOMPARE(balancedBills(), 1);
        QCOMPARE(m_book.value(QStringLiteral("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = 'G2'")).toDouble(), 28.0);
        // The first click set TotalFlag on the only bill, so the second run has nothing left to
        // balance and says so.
        click(*w, "suiButton1");
        QCOMPARE(m_book.messages().lastText(), QStringLiteral("No pos bill for doing Daily-balance!"));
    }

    void failedRunTellsWhyAndBalancesNothing()
    {
        // Selling 31 from a stock of 30 would leave -1, which is refused while MinusStorage is
        // off. The bill must keep TotalFlag 0.
        QVERIFY(m_book.startTest(rowsSelling(31)));
        auto w = openWindow();
        QVERIFY(w);
        click(*w, "suiButton1");
        QVERIFY(m_book.messages().lastText().startsWith(QStringLiteral("Daily balance failed! Reason:Goods:\"Belt\"")));
        QCOMPARE(balancedBills(), 0);
    }

    void checkShowsTheMinusList()
    {
        QVERIFY(m_book.startTest(rowsSelling(31)));
        auto w = openWindow();
        QVERIFY(w);
        // Starting at -1 keeps "the handler never ran" apart from an empty list.
        int listed = -1;
        // The handler must be in place before the click below, because a modal dialog holds up
        // that click until it is closed. It reads the row count first and then presses the
        // dialog's own button.
        const auto list = test::whenModal<trade::TfrmQTSaleCheck>([&](trade::TfrmQTSaleCheck *d) {
            listed = d->rows().rowCount();
            click(*d, "suiButton2");
        });
        click(*w, "suiButton2");
        QVERIFY(list.ran());
        QCOMPARE(listed, 1);
        const QStringList shown = m_book.messages().texts();
        // Guards the index size() - 2 used next: the error text has to come just before the
        // closing message.
        QVERIFY(shown.size() >= 2);
        QVERIFY(shown.at(shown.size() - 2).startsWith(QStringLiteral("Found errors when chechking stock")));
        QCOMPARE(shown.last(), QStringLiteral("Checking data has finishied!"));
    }

    // The main window's clock and the data processing of a copied book run it without boxes.
    void unattendedRunsShowNoBoxes()
    {
        QVERIFY(m_book.startTest(rowsSelling(31)));
        // Both unattended runs are measured against this count, so a box from either the failed or
        // the successful one breaks the last comparison.
        const int shownBefore = int(m_book.messages().messages.size());
        frame::AutoDailyBalance()(QTime(23, 0));
        QCOMPARE(balancedBills(), 0);
        // With no box to show it, the reason for the failure has to be found in the user log,
        // exactly once.
        QCOMPARE(m_book.value(QStringLiteral("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent LIKE "
                                             "'Daily balance failed! Reason:%'")).toInt(),
                 1);
        // The same bill is still unbalanced after the refused run. With negative stock allowed it
        // now goes through and leaves 30 - 31 = -1.
        frame::context().MinusStorage = true;
        frame::CopiedBookDailyBalance()(m_book.db());
        QCOMPARE(balancedBills(), 1);
        QCOMPARE(m_book.value(QStringLiteral("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = 'G2'")).toDouble(), -1.0);
        QCOMPARE(int(m_book.messages().messages.size()), shownBefore);
    }
};

QTEST_MAIN(DayBalanceWindowTest)
#include "tst_daybalancewindow_db.moc"
