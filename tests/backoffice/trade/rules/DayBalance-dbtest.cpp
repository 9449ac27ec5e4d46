/*
 * Tests the daily balance, which turns the waiting POS bills into audited sales bills and
 * receipts. Bills are written as raw rows, the run is started directly or in its unattended form,
 * and the resulting documents, stock, account and flags are read back. The refusal tests rest on
 * the rule that a run takes all waiting bills or none, so one bad bill has to leave the good ones
 * waiting too. Two further checks cover runs on separate connections at the same time and the
 * check that lists problems beforehand.
 */
#include "backoffice/trade/rules/daybalance/DayBalance.h"
#include "backoffice/trade/rules/daybalance/PosBillCheck.h"
#include "backoffice/trade/rules/daybalance/UnattendedDayBalance.h"

#include "backoffice/posting/support/PaymentTestBase.h"
#include "backoffice/posting/support/StockInvariant.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <thread>

using namespace tvx;

namespace {

// One line of a POS bill. A negative quantity with a negative amount is a return, which the
// balance books on a document of its own.
struct PosLine {
    const char *goodsNo;
    const char *colorNo; // "" without colour/size
    const char *sizeNo;
    double quantity;
    double price;
    QVariant discount; // null: left empty by the till
    double amount;
};

// POS bills written as the tills write them, into a posting book with client C1 and
// opening stock in W1 (G1: R/S, R/M, B/S 10 each; G2 30).
class DayBalanceTest : public test::PaymentTestBase {
protected:
    // Writes the bill as still waiting: TotalFlag is null, and the memo text serves as a mark that
    // a successful run removes. An empty guide is stored as null. A failed insert ends this
    // helper, not the test that called it.
    void posBill(const QString &no, const QString &date, const QString &guide, double adjust,
                 const QList<PosLine> &lines, const QString &store = QStringLiteral("W1"))
    {
        const auto head = db().execute(
            QStringLiteral("INSERT INTO QTSaleOrder (OrderNo, OrderDate, StoreNo, EmployeeNo, AdjustAmount, Memo, "
                           "TotalFlag) VALUES (:No, :Date, :Store, :Guide, :Adjust, 'till memo', NULL)"),
            {{QStringLiteral("No"), no},
             {QStringLiteral("Date"), date},
             {QStringLiteral("Store"), store},
             {QStringLiteral("Guide"), guide.isEmpty() ? QVariant() : QVariant(guide)},
             {QStringLiteral("Adjust"), adjust}});
        ASSERT_TRUE(head) << test::str(head.error());
        int serial = 0;
        for (const PosLine &l : lines) {
            // Serial numbers count from 1 in list order. Empty colour and size become null, as for
            // goods kept without them, and a null discount stays null.
            const auto line = db().execute(
                QStringLiteral("INSERT INTO QTSaleOrderDetail (OrderNo, SerialNo, GoodsNo, ColorNo, SizeNo, Quantity, "
                               "Price, Discount, Amount) VALUES (:No, :Serial, :Goods, :Color, :Size, :Qty, :Price, "
                               ":Discount, :Amount)"),
                {{QStringLiteral("No"), no},
                 {QStringLiteral("Serial"), ++serial},
                 {QStringLiteral("Goods"), QString::fromLatin1(l.goodsNo)},
                 {QStringLiteral("Color"), *l.colorNo ? QVariant(QString::fromLatin1(l.colorNo)) : QVariant()},
                 {QStringLiteral("Size"), *l.sizeNo ? QVariant(QString::fromLatin1(l.sizeNo)) : QVariant()},
                 {QStringLiteral("Qty"), l.quantity},
                 {QStringLiteral("Price"), l.price},
                 {QStringLiteral("Discount"), l.discount},
                 {QStringLiteral("Amount"), l.amount}});
            ASSERT_TRUE(line) << test::str(line.error());
        }
    }

    // One day with two guides, a bill without guide, a returned goods, and a second day.
    void fixtureDays()
    {
        // The goods come to 20 + 10 + 40 = 70, of which 5 are waived, so 65 are received. The two
        // G2 lines share a price and can be merged; the G1 line is sold at a discount.
        posBill("P1", "2026-12-01 09:10:00", "E1", 5,
                {{"G2", "", "", 2, 10, 100, 20}, {"G2", "", "", 1, 10, 100, 10}, {"G1", "R", "S", 1, 50, 80, 40}});
        // One bill that both sells and takes back, and so ends up in two documents: a sale of 18
        // and a return of 50.
        posBill("P2", "2026-12-01 15:00:00", "E2", 0, {{"G2", "", "", 2, 9, 100, 18}, {"G1", "R", "M", -1, 50, 100, -50}});
        posBill("P3", "2026-12-01 18:30:00", "", 0, {{"G2", "", "", 1, 10, QVariant(), 10}});
        posBill("P4", "2026-12-02 11:00:00", "E1", 0, {{"G1", "B", "S", 2, 50, 100, 100}});
    }

    Result<trade::DayBalanceOutcome> balance() { return trade::RunDayBalance(db(), login); }

    // The sales bill of a day, guide and side, with its receipt.
    db::DataSet bill(const char *day, const char *guide, int side)
    {
        // The day is compared as a half-open range, from its midnight up to the next one, so bills
        // with a time of day are found. The joins drop a sales bill without a receipt, so a row
        // found here also proves that the receipt exists. Side 1 is a sale and 2 a return; an
        // empty guide matches null.
        const QDate date = QDate::fromString(QString::fromLatin1(day), Qt::ISODate);
        return rows(QStringLiteral("SELECT c.*, r.Amount AS ReceiptAmount, r.TAdjustAmount, d.NowCollated, d.Adjust "
                                   "FROM CKXSCheck c JOIN XSReceiveDetail d ON d.PayOrderNo = c.OrderNo "
                                   "JOIN XSReceive r ON r.OrderNo = d.OrderNo WHERE c.OrderDate >= '%1' AND c.OrderDate < '%2' "
                                   "AND COALESCE(c.EmployeeNo, '') = '%3' AND c.InOutTypeNo = %4")
                        .arg(date.toString(Qt::ISODate), date.addDays(1).toString(Qt::ISODate),
                             QString::fromLatin1(guide))
                        .arg(side));
    }

    // What a refused run must leave: no documents, no client '0', which the run's documents would
    // use, and POS bills untouched.
    void expectNothingWritten()
    {
        EXPECT_EQ(number("SELECT COUNT(*) FROM CKXSCheck"), 0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM CKXSCheckDetail"), 0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM XSReceive"), 0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM JBClient WHERE ClientNo = '0'"), 0);
        // Compares the number of bills still waiting with their mark against the total, so it
        // works for whatever number of bills a test has written.
        EXPECT_EQ(number("SELECT COUNT(*) FROM QTSaleOrder WHERE COALESCE(TotalFlag, 0) = 0 AND Memo = 'till memo'"),
                  number("SELECT COUNT(*) FROM QTSaleOrder"));
    }
};

// The main success path: four bills become five documents, and stock, account, debt and POS flags
// have to agree with them. A second run then proves that nothing is taken twice.
TEST_F(DayBalanceTest, GroupsADayByGuideAndSideAndMovesStockAndAccount)
{
    fixtureDays();
    // Set up before the run; the movements expected from it are posted to the ledger further down
    // and compared with the stored stock.
    test::StockLedger ledger(db());
    const auto outcome = balance();
    ASSERT_TRUE(outcome) << test::str(outcome.error());
    EXPECT_EQ(outcome->posBills, 4);
    // sales: 12-01 without guide, E1, E2 and 12-02 E1; returns: 12-01 E2
    EXPECT_EQ(outcome->documents.size(), 5);
    // The documents belong to client '0' and are audited in the name of the logged-in user. There
    // is one receipt for each of them, paid into account 003.
    EXPECT_EQ(number("SELECT COUNT(*) FROM CKXSCheck WHERE CheckFlag = 1 AND CheckMan = 'clerk' AND ClientNo = '0'"), 5);
    EXPECT_EQ(number("SELECT COUNT(*) FROM XSReceive WHERE CheckFlag = 1 AND RePayType = '003'"), 5);

    const db::DataSet e1 = bill("2026-12-01", "E1", 1);
    ASSERT_EQ(e1.rowCount(), 1);
    // The sales bill keeps the full 70 with the waived 5 beside it, and 70 - 5 = 65 counts as
    // paid. The receipt also shows 70 as its amount and settles 65 on the line.
    EXPECT_DOUBLE_EQ(e1.value(0, QStringLiteral("Amount")).toDouble(), 70);
    EXPECT_DOUBLE_EQ(e1.value(0, QStringLiteral("AdjustAmount")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(e1.value(0, QStringLiteral("PayAmount")).toDouble(), 65);
    EXPECT_DOUBLE_EQ(e1.value(0, QStringLiteral("ReceiptAmount")).toDouble(), 70);
    EXPECT_DOUBLE_EQ(e1.value(0, QStringLiteral("NowCollated")).toDouble(), 65);
    const QString e1No = e1.value(0, QStringLiteral("OrderNo")).toString();
    // two lines of G2 at one price merge; G1 keeps its price before the discount
    const db::DataSet lines = rows(QStringLiteral("SELECT GoodsNo, Quantity, OrigPrice, CKPrice, CKAmount FROM "
                                                  "CKXSCheckDetail WHERE OrderNo = '%1' ORDER BY GoodsNo").arg(e1No));
    // Sorted by goods, row 0 is G1 and row 1 is G2. G1 was sold at 50 with a discount of 80
    // percent, which gives 50 / 0.8 = 62.5 as the price before it. G2 adds up 2 + 1 = 3.
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("OrigPrice")).toDouble(), 62.5);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("CKAmount")).toDouble(), 6);
    EXPECT_DOUBLE_EQ(lines.value(1, QStringLiteral("Quantity")).toDouble(), 3);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CKXSCheckDetailCS WHERE OrderNo = '%1' AND ColorNo = 'R' "
                                    "AND SizeNo = 'S' AND Quantity = 1").arg(e1No)),
              1);

    const db::DataSet returned = bill("2026-12-01", "E2", 2);
    ASSERT_EQ(returned.rowCount(), 1);
    // A return is stored as a positive 50 on the sales bill, where its type gives the direction,
    // while the receipt carries -50 because money goes back out.
    EXPECT_DOUBLE_EQ(returned.value(0, QStringLiteral("Amount")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(returned.value(0, QStringLiteral("ReceiptAmount")).toDouble(), -50);
    EXPECT_TRUE(returned.value(0, QStringLiteral("Memo")).toString().startsWith(
        QStringLiteral("The bill is generated from Sales Return Order(POS)'")));
    EXPECT_EQ(bill("2026-12-01", "", 1).rowCount(), 1);
    // The discount on this line is null and counts as none, so the price stays at 10 and is not
    // divided by zero.
    EXPECT_EQ(number("SELECT OrigPrice FROM CKXSCheckDetail d JOIN CKXSCheck c ON c.OrderNo = d.OrderNo "
                     "WHERE c.EmployeeNo IS NULL OR c.EmployeeNo = ''"),
              10);

    // G2 left with P1 (2 + 1), P2 (2) and P3 (1), 6 in total. For G1 the returned R/M comes back
    // in, while R/S and B/S go out.
    ledger.post("W1", "G2", -6);
    ledger.post("W1", "G1", "R", "S", -1);
    ledger.post("W1", "G1", "R", "M", 1);
    ledger.post("W1", "G1", "B", "S", -2);
    EXPECT_TRUE(ledger.matches());
    // Received per document: 65, 18, 10 and 100 from the sales less 50 for the return, 143 in
    // total. The client owes nothing afterwards because each document is settled by its own
    // receipt.
    EXPECT_DOUBLE_EQ(number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = '003'"), 65 + 18 + 10 + 100 - 50);
    EXPECT_DOUBLE_EQ(number("SELECT COALESCE(NeedRecive, 0) FROM JBClient WHERE ClientNo = '0'"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM QTSaleOrder WHERE TotalFlag = 1 AND Memo = ''"), 4);

    // The first run flagged its bills, so this one finds none and still succeeds. No further
    // documents are written.
    const auto again = balance();
    ASSERT_TRUE(again) << test::str(again.error());
    EXPECT_EQ(again->posBills, 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM CKXSCheck"), 5);
}

// Puts a faultless bill P1 next to a bad P9 in each case. The run has to be undone as a whole, so
// P1 must also be found waiting afterwards.
TEST_F(DayBalanceTest, RefusedRunChangesNothingAndNamesWhatStoppedIt)
{
    struct Case {
        const char *name;
        QList<PosLine> bad;
        bool minusStorage;
        const char *message;
    };
    // In the second case P1 and P9 together ask for 1 + 31 = 32 of the 30 in stock. The third
    // allows negative stock so that a shortage cannot be what stops it: two G1 pieces at one price
    // are covered by a single colour/size row.
    const QList<Case> cases{
        {"goods deleted", {{"GX", "", "", 1, 5, 100, 5}}, false, "P9 (goods \"GX\" no longer exists)"},
        {"stock would go negative", {{"G2", "", "", 31, 1, 100, 31}}, false, "Goods:\"Belt\""},
        {"colour/size rows short of their line", {{"G1", "R", "S", 1, 50, 100, 50}, {"G1", "", "", 1, 50, 100, 50}},
         true, "The data is found inconsistent. "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its bills waiting, so they are removed here, lines before
        // headers, or they would spoil the next run.
        run("DELETE FROM QTSaleOrderDetail");
        run("DELETE FROM QTSaleOrder");
        posBill("P1", "2026-12-01 09:00:00", "E1", 0, {{"G2", "", "", 1, 10, 100, 10}});
        posBill("P9", "2026-12-01 10:00:00", "E1", 0, c.bad);
        login.MinusStorage = c.minusStorage;
        test::StockLedger ledger(db());
        const auto outcome = balance();
        ASSERT_FALSE(outcome);
        EXPECT_TRUE(outcome.error().contains(QString::fromLatin1(c.message))) << test::str(outcome.error());
        // The error text alone would not show a half-finished run; documents, flags and stock are
        // checked after each refusal.
        expectNothingWritten();
        EXPECT_TRUE(ledger.matches());
    }
}

TEST_F(DayBalanceTest, TwoRunsAtOnceTakeEachBillOnce)
{
    fixtureDays();
    int taken[2] = {-1, -1};
    QString failed[2];
    // Each thread opens its own connection and writes to its own array slot, so the results need
    // no lock. They are read after both joins. Failures are carried out as text and reported from
    // the main thread.
    const auto runOn = [this, &taken, &failed](int i) {
        db::Connection connection(m_catalog.params());
        if (Status opened = connection.open(); !opened) {
            failed[i] = opened.error();
            return;
        }
        const auto outcome = trade::RunDayBalance(connection, login);
        if (outcome)
            taken[i] = outcome->posBills;
        else
            failed[i] = outcome.error();
    };
    std::thread first(runOn, 0);
    std::thread second(runOn, 1);
    first.join();
    second.join();
    EXPECT_TRUE(failed[0].isEmpty() && failed[1].isEmpty()) << test::str(failed[0] + failed[1]);
    // Either run may take the bills; what counts is the sum of 4. The start value of -1 would
    // spoil the sum if a run ended without a result.
    EXPECT_EQ(taken[0] + taken[1], 4);
    EXPECT_EQ(number("SELECT COUNT(*) FROM CKXSCheck"), 5);
    EXPECT_EQ(number("SELECT COUNT(*) FROM QTSaleOrder WHERE TotalFlag = 1"), 4);
}

// The counterpart of the refused shortage: with MinusStorage set the same kind of bill goes
// through, and 30 - 31 leaves -1 in stock.
TEST_F(DayBalanceTest, MinusStockAllowedTakesStockBelowZero)
{
    posBill("P1", "2026-12-01 09:00:00", "", 0, {{"G2", "", "", 31, 1, 100, 31}});
    login.MinusStorage = true;
    const auto outcome = balance();
    ASSERT_TRUE(outcome) << test::str(outcome.error());
    EXPECT_DOUBLE_EQ(number("SELECT Quantity FROM CKCurrStore WHERE StoreNo = 'W1' AND GoodsNo = 'G2'"), -1);
}

TEST_F(DayBalanceTest, UnattendedRunLogsItsOutcomeAndShowsNothing)
{
    // Records message boxes for the whole test. An unattended run has nobody to close one, so the
    // list must be empty at the end.
    const test::MessageRecorder boxes;
    posBill("P9", "2026-12-01 10:00:00", "", 0, {{"GX", "", "", 1, 5, 100, 5}});
    // True here does not mean that the bills were balanced: this run is refused over the missing
    // goods, and the refusal is found in the log.
    ASSERT_TRUE(trade::RunUnattendedDayBalance(m_catalog.params(), login));
    EXPECT_EQ(number("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent LIKE 'Daily balance failed! Reason:%P9%'"), 1);
    expectNothingWritten();

    run("DELETE FROM QTSaleOrderDetail");
    run("DELETE FROM QTSaleOrder");
    ASSERT_TRUE(trade::RunUnattendedDayBalance(m_catalog.params(), login));
    // The single entry is the failure from before; a run with no bills adds none.
    EXPECT_EQ(number("SELECT COUNT(*) FROM XTUserLog"), 1) << "nothing waiting leaves no entry";

    posBill("P1", "2026-12-01 09:00:00", "", 0, {{"G2", "", "", 1, 10, 100, 10}});
    ASSERT_TRUE(trade::RunUnattendedDayBalance(m_catalog.params(), login));
    EXPECT_EQ(number("SELECT COUNT(*) FROM QTSaleOrder WHERE TotalFlag = 1"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent LIKE 'POS daily balance: 1 POS bills%'"), 1);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

// Looks at the waiting bills without balancing them. The same bills are checked with negative
// stock refused and then allowed, and afterwards listed by shortage.
TEST_F(DayBalanceTest, CheckNamesDeletedMasterRowsAndTheMinusList)
{
    // Comes before the first bill is written: an empty till is reported as nothing waiting, not as
    // an error.
    const auto empty = trade::CheckPosBills(db(), false);
    ASSERT_TRUE(empty) << test::str(empty.error());
    EXPECT_TRUE(empty->nothingWaiting);

    // With E1 on file, the unknown guide can only be E9 on the second bill.
    run("INSERT INTO JBEmployee (EmployeeNo, EmployeeCode, EmployeeName) VALUES ('E1', 'E1', 'Ann')");
    posBill("P1", "2026-12-01 09:00:00", "E1", 0, {{"G2", "", "", 31, 1, 100, 31}});
    posBill("P2", "2026-12-01 09:00:00", "E9", 0, {{"G1", "R", "S", 1, 1, 100, 1}});
    const auto checked = trade::CheckPosBills(db(), false);
    ASSERT_TRUE(checked) << test::str(checked.error());
    EXPECT_EQ(checked->problems.size(), 2) << test::str(checked->problems.join(QLatin1Char('|')));
    EXPECT_TRUE(checked->problems.value(0).contains(QStringLiteral("shopping guide")));
    // P1 asks for 31 of the 30 in stock. The flag follows the second argument, so the call that
    // allows negative stock reports no shortage for the same bills.
    EXPECT_TRUE(checked->minusStock);
    const auto allowed = trade::CheckPosBills(db(), true);
    ASSERT_TRUE(allowed);
    EXPECT_FALSE(allowed->minusStock);

    const auto minus = trade::MinusGoodsList(db());
    ASSERT_TRUE(minus) << test::str(minus.error());
    // Only the goods that would fall below zero are listed, with what would remain: 30 - 31 = -1.
    // G1 is asked for once out of 10 and does not appear.
    ASSERT_EQ(minus->rowCount(), 1);
    EXPECT_EQ(minus->value(0, QStringLiteral("GoodsCode")).toString(), QStringLiteral("C-G2"));
    EXPECT_DOUBLE_EQ(minus->value(0, QStringLiteral("Quantity")).toDouble(), -1);
}

} // namespace
