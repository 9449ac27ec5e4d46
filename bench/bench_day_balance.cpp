// The POS daily balance of 10,000 till bills of 3 lines (5 days, 2 warehouses, 5 shopping
// guides, 100 goods) against the raw prepared inserts of the documents that run writes
// (its sales bill headers, lines and receipts), and against those inserts together with the
// raw statements that take, read and flag the till bills. Each iteration balances the same bills again
// (their flags reset and the documents removed outside the timing).
// Runs on the server named by TOVEX_TEST_SERVER (SQLite unless "postgres").

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/StockPostings.h"
#include "backoffice/trade/rules/daybalance/DayBalance.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>

#include <memory>

using namespace tvx;

namespace {

// 10,000 bills of 3 lines make 30,000 till lines. BillCount is also the number of bills a balance
// must report for its timing to be accepted.
constexpr int BillCount = 10000;
constexpr int LinesPerBill = 3;
constexpr int GoodsCount = 100;

// The two overloads let the same call guard a Result and a Status. Either ends the process with
// the error text, so setup errors cannot turn into timings.
template <typename T>
void check(const Result<T> &r)
{
    if (!r)
        qFatal("%s", qPrintable(r.error()));
}

void check(const Status &s)
{
    if (!s)
        qFatal("%s", qPrintable(s.error()));
}

// The login is kept beside the database because RunDayBalance() needs both, and every benchmark
// here must balance under the same settings.
struct Fixture {
    test::ScratchCatalog catalog{QStringLiteral("benchdaybal")};
    frame::LoginContext login;
};

Fixture &fixture()
{
    static std::unique_ptr<Fixture> f = [] {
        auto made = std::make_unique<Fixture>();
        // Both registrations sit inside the one-time initialiser, so they run once per process and
        // before the first balance.
        accountdb::registerProcedures();
        posting::registerStockPostings();
        made->login.CurrentUserName = QStringLiteral("bench");
        made->login.MinusStorage = true;
        db::Connection &db = made->catalog.connection();
        check(accountdb::createBookSchema(db));
        db::Transaction tx(db);
        check(db.execute(QStringLiteral("INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', 'W1', 'A'), "
                                        "('W2', 'W2', 'B')")));
        // Goods are numbered from G0 to G99, which is the range the remainder in the line loop
        // below produces.
        for (int g = 0; g < GoodsCount; ++g)
            check(db.execute(QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CostPrice) "
                                            "VALUES (:G, :G, :G, 3)"),
                             {{"G", QStringLiteral("G%1").arg(g)}}));
        // Prepared once and executed for every bill. Values are passed as a list without names, so
        // the list must keep the order of the placeholders: number, date, store, guide.
        auto bill = db.prepare(QStringLiteral("INSERT INTO QTSaleOrder (OrderNo, OrderDate, StoreNo, EmployeeNo, "
                                              "AdjustAmount, TotalFlag) VALUES (:No, :Date, :Store, :Guide, 1, 0)"));
        auto line = db.prepare(QStringLiteral("INSERT INTO QTSaleOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, "
                                              "Price, Discount, Amount) VALUES (:No, :Serial, :Goods, :Q, 10, 100, :A)"));
        check(bill);
        check(line);
        for (int b = 0; b < BillCount; ++b) {
            const QString no = QStringLiteral("P%1").arg(b, 6, 10, QLatin1Char('0'));
            // Bill 7 falls on the third day (1 + 7 % 5), in W2 (1 + 7 % 2) and with guide E2. Day
            // and guide both follow b % 5, so each day has a single guide, and the ten day and
            // warehouse pairs get 1,000 bills each. The one-digit day pattern holds up to nine
            // days.
            check(bill->execute(QList<QVariant>{no, QStringLiteral("2026-12-0%1 10:00:00").arg(1 + b % 5),
                                                QStringLiteral("W%1").arg(1 + b % 2), QStringLiteral("E%1").arg(b % 5)}));
            for (int s = 1; s <= LinesPerBill; ++s) {
                const int quantity = (b + s) % 7 == 0 ? -1 : 1; // a few returns
                // Bill 0 sells G13, G26 and G39. Within a bill the steps of 13 stay below 100, so
                // its three lines name different goods.
                check(line->execute(QList<QVariant>{no, s, QStringLiteral("G%1").arg((b * 7 + s * 13) % GoodsCount),
                                                    quantity, quantity * 10}));
            }
        }
        check(tx.commit());
        return made;
    }();
    return *f;
}

// Brings the till bills back to unbalanced and removes the sales and receipt documents, detail
// rows before their headers. Without it a second run would find no bill left to balance.
void resetRun(db::Connection &db)
{
    check(db.executeScript(QStringLiteral(
        "DELETE FROM XSReceiveDetail; DELETE FROM XSReceive; DELETE FROM CKXSCheckDetailCS; "
        "DELETE FROM CKXSCheckDetail; DELETE FROM CKXSCheck; UPDATE QTSaleOrder SET TotalFlag = 0")));
}

void BM_DayBalance(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.catalog.connection();
    for (auto _ : state) {
        // The reset is done with the clock stopped, as it rewrites all 10,000 bills and would
        // otherwise weigh on the result.
        state.PauseTiming();
        resetRun(db);
        state.ResumeTiming();
        const auto outcome = trade::RunDayBalance(db, f.login);
        // A run that balanced fewer bills would look faster than it is, so it is rejected. outcome
        // is dereferenced only after it has been tested.
        if (!outcome || outcome->posBills != BillCount) {
            state.SkipWithError(outcome ? "not every bill balanced" : qPrintable(outcome.error()));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * BillCount);
}

// The documents that run leaves, inserted again row by row with statements prepared once;
// with `wholeRun` also the statements no balance can avoid: taking the bills, reading their
// lines and flagging them balanced.
void rawInserts(benchmark::State &state, bool wholeRun)
{
    Fixture &f = fixture();
    db::Connection &db = f.catalog.connection();
    // One real balance, untimed, produces the documents that the loop then writes again, so both
    // sides insert the same rows.
    resetRun(db);
    check(trade::RunDayBalance(db, f.login));
    // The copies are needed because resetRun() empties the originals. Dropping first lets this
    // function run again on the shared database; arg() replaces every %1 in the string.
    for (const char *table : {"CKXSCheck", "CKXSCheckDetail", "XSReceive", "XSReceiveDetail"})
        check(db.executeScript(QStringLiteral("DROP TABLE IF EXISTS Raw%1; CREATE TABLE Raw%1 AS SELECT * FROM %1")
                                   .arg(QString::fromLatin1(table))));
    // The rows are read into memory before the loop, so the timing covers the inserts and not the
    // reading of the copies.
    const auto headers = db.query(QStringLiteral("SELECT * FROM RawCKXSCheck"));
    const auto lines = db.query(QStringLiteral("SELECT * FROM RawCKXSCheckDetail"));
    const auto receipts = db.query(QStringLiteral("SELECT * FROM RawXSReceive"));
    const auto receiptLines = db.query(QStringLiteral("SELECT * FROM RawXSReceiveDetail"));
    check(headers);
    check(lines);
    check(receipts);
    check(receiptLines);
    // Column names, placeholders and values all follow the field order of the data set, which
    // keeps the unnamed values in step with the columns. The statement is prepared once per table
    // and iteration, within the timing.
    const auto insertAll = [&db](const QString &table, const db::DataSet &rows) {
        QStringList marks;
        for (int c = 0; c < rows.fieldCount(); ++c)
            marks << QStringLiteral(":%1").arg(rows.field(c).name);
        auto insert = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(table, rows.fieldNames().join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        check(insert);
        for (int r = 0; r < rows.rowCount(); ++r) {
            QList<QVariant> values;
            for (int c = 0; c < rows.fieldCount(); ++c)
                values << rows.valueAt(r, c);
            check(insert->execute(values));
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        resetRun(db);
        state.ResumeTiming();
        db::Transaction tx(db);
        if (wholeRun) {
            // The memo marks the bills taken. The read and the closing update select by this mark,
            // so the three statements work on the same bills.
            check(db.execute(QStringLiteral("UPDATE QTSaleOrder SET Memo = 'run' WHERE COALESCE(TotalFlag, 0) = 0")));
            QSqlQuery read(db.database());
            // Must be set before exec(); it lets the driver hand out rows one by one without
            // keeping those already read.
            read.setForwardOnly(true);
            read.exec(QStringLiteral("SELECT d.OrderNo, d.GoodsNo, d.ColorNo, d.SizeNo, d.Quantity, d.Price, d.Discount, "
                                     "d.Amount, o.OrderDate, o.StoreNo, o.EmployeeNo FROM QTSaleOrderDetail d JOIN "
                                     "QTSaleOrder o ON o.OrderNo = d.OrderNo WHERE o.Memo = 'run'"));
            // Column 4 is Quantity, counted from 0. Summing it makes the loop fetch and convert a
            // value from every row, and DoNotOptimize keeps the sum from being dropped.
            double sum = 0;
            while (read.next())
                sum += read.value(4).toDouble();
            benchmark::DoNotOptimize(sum);
        }
        insertAll(QStringLiteral("CKXSCheck"), *headers);
        insertAll(QStringLiteral("CKXSCheckDetail"), *lines);
        insertAll(QStringLiteral("XSReceive"), *receipts);
        insertAll(QStringLiteral("XSReceiveDetail"), *receiptLines);
        // Flags the bills as balanced and clears the mark; the next resetRun() sets the flag back
        // to 0.
        if (wholeRun)
            check(db.execute(QStringLiteral("UPDATE QTSaleOrder SET TotalFlag = 1, Memo = '' WHERE Memo = 'run'")));
        check(tx.commit());
    }
    state.SetItemsProcessed(state.iterations() * BillCount);
    state.counters["document_lines"] = double(lines->rowCount());
}

// The two variants share everything but the flag, so their difference is the cost of taking,
// reading and flagging the till bills.
void BM_RawDocumentInserts(benchmark::State &state) { rawInserts(state, false); }
void BM_RawRunStatements(benchmark::State &state) { rawInserts(state, true); }

} // namespace

BENCHMARK(BM_DayBalance)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawDocumentInserts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawRunStatements)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
