// "Begin Check" of a whole-warehouse stocktaking bill over a warehouse of 100,000 stocked
// goods with 10 colour/size rows each: the fill as the window runs it (sliced, with progress;
// then with the bill opened again) against the raw INSERT ... SELECT of the same rows in one
// transaction. Runs on the server named by TOVEX_TEST_SERVER (SQLite unless "postgres").

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/StockPostings.h"
#include "backoffice/stock/rules/stocktaking/StocktakingKinds.h"
#include "backoffice/stock/rules/stocktaking/WholeCountFill.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace tvx;

namespace {

// With ColorSizeRows this makes one bill hold 100,000 lines and 1,000,000 colour/size rows, so an
// iteration counts as 1,100,000 items.
constexpr int GoodsCount = 100000;
constexpr int ColorSizeRows = 10;

// Ends the program on a failed step, since a time taken over a half-built warehouse or a broken
// fill would mean nothing.
void check(const Status &s)
{
    if (!s)
        qFatal("%s", qPrintable(s.error()));
}

template <typename T>
void check(const Result<T> &r)
{
    if (!r)
        qFatal("%s", qPrintable(r.error()));
}

struct Fixture {
    test::ScratchCatalog catalog{QStringLiteral("benchcount")};
    frame::LoginContext login;
};

// Builds the warehouse on the first call and hands the same one to every later call, so the three
// benchmarks read identical stock. Callers fetch it before their timing loop, which keeps the
// building out of the figures.
Fixture &fixture()
{
    static std::unique_ptr<Fixture> f = [] {
        auto made = std::make_unique<Fixture>();
        accountdb::registerProcedures();
        posting::registerStockPostings();
        made->login.CurrentUserName = QStringLiteral("Ann");
        made->login.OrgDptNo = QStringLiteral("1000");
        db::Connection &db = made->catalog.connection();
        check(accountdb::createBookSchema(db));
        db::Transaction tx(db);
        // Counts from 1 to GoodsCount inside the server. Adding 100000 gives the goods numbers
        // 100001 to 200000, all of six digits, so their order as text is also their order as
        // numbers.
        const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                                    .arg(GoodsCount);
        check(db.execute(QStringLiteral("INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', 'W1', 'Main')")));
        check(db.execute(numbers + QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CostPrice, CSOptions) "
                                                  "SELECT CAST(100000 + i AS VARCHAR(20)), CAST(100000 + i AS VARCHAR(20)), "
                                                  "CAST(100000 + i AS VARCHAR(20)), 5, 1 FROM n")));
        // The stock of a goods row is the sum of its colour/size rows: 10 rows of 2 pieces make
        // 20.
        check(db.execute(numbers + QStringLiteral("INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) "
                                                  "SELECT 'W1', CAST(100000 + i AS VARCHAR(20)), %1 FROM n")
                                       .arg(ColorSizeRows * 2)));
        // The cross join gives each goods number the colours C0 to C9 in size S1. The ten values
        // are written out, so a change of ColorSizeRows must be matched here, or the totals and
        // the item count no longer agree.
        check(db.execute(numbers + QStringLiteral("INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) "
                                                  "SELECT 'W1', CAST(100000 + n.i AS VARCHAR(20)), 'C' || CAST(k.c AS VARCHAR(2)), "
                                                  "'S1', 2 FROM n CROSS JOIN (SELECT 0 AS c UNION ALL SELECT 1 UNION ALL "
                                                  "SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL "
                                                  "SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) k")));
        check(tx.commit());
        // Gathers statistics once the rows are in, so that the planner knows the real table sizes
        // when the measured statements run.
        check(db.execute(QStringLiteral("ANALYZE")));
        return made;
    }();
    return *f;
}

// Empties the stocktaking tables from the colour/size rows up to the headers. Without this, the
// raw run, which reuses the number RAW, would join the lines of earlier iterations too.
void dropCounts(db::Connection &db)
{
    for (const char *table : {"CKWholeCheckDetailCS", "CKWholeCheckDetail", "CKWholeCheck"})
        check(db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
}

// Times one of two fills on a new bill in each iteration: with reopen set it is BeginWholeCheck,
// otherwise WriteWholeCheck.
void beginCheck(benchmark::State &state, bool reopen)
{
    Fixture &f = fixture();
    db::Connection &db = f.catalog.connection();
    for (auto _ : state) {
        // The clean-up and the posting of the new header stay outside the measured time.
        state.PauseTiming();
        dropCounts(db);
        bills::BillDocument bill(db, f.login, stock::WholeCountBillKind());
        check(bill.startNew());
        bill.header.setValue(QStringLiteral("StoreNo"), QStringLiteral("W1"));
        check(bill.header.post());
        state.ResumeTiming();
        // Does no work of its own, so the figures hold the cost of reporting but not that of
        // drawing a progress window.
        const auto progress = [](int, int) { return true; };
        if (reopen)
            check(stock::BeginWholeCheck(bill, progress));
        else
            check(stock::WriteWholeCheck(bill, progress));
    }
    // Lines and colour/size rows are counted alike and the single header is left out, by the same
    // formula as in the raw run, so the rates per second can be compared.
    state.SetItemsProcessed(state.iterations() * GoodsCount * (1 + ColorSizeRows));
}

void BM_BeginCheck(benchmark::State &state) { beginCheck(state, false); }
void BM_BeginCheckAndOpen(benchmark::State &state) { beginCheck(state, true); }

// The same header, lines and colour/size rows in two statements.
void BM_RawInsertSelect(benchmark::State &state)
{
    db::Connection &db = fixture().catalog.connection();
    for (auto _ : state) {
        state.PauseTiming();
        dropCounts(db);
        state.ResumeTiming();
        // Begin and commit both fall inside the measured time, so the cost of making the rows
        // durable is included.
        db::Transaction tx(db);
        check(db.execute(QStringLiteral("INSERT INTO CKWholeCheck (OrderNo, StoreNo) VALUES ('RAW', 'W1')")));
        // Nothing is counted yet, so the difference is the whole stock with its sign turned: 20 in
        // the books and 0 counted give -20, and at a cost price of 5 an amount of -100.
        check(db.execute(QStringLiteral(
            "INSERT INTO CKWholeCheckDetail (OrderNo, SerialNo, GoodsNo, AccountQuantity, RealQuantity, Quantity, CKPrice, "
            "CKAmount) SELECT 'RAW', ROW_NUMBER() OVER (ORDER BY s.GoodsNo), s.GoodsNo, s.Quantity, 0, -s.Quantity, "
            "g.CostPrice, -s.Quantity * g.CostPrice FROM CKCurrStore s JOIN JBGoods g ON g.GoodsNo = s.GoodsNo "
            "WHERE s.StoreNo = 'W1'")));
        // Must follow the insert of the lines, as it takes each SerialNo from them. Each line
        // finds its ten stock rows and gets a difference of -2 on each.
        check(db.execute(QStringLiteral(
            "INSERT INTO CKWholeCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, AccountQuantity, RealQuantity, Quantity) "
            "SELECT d.OrderNo, d.SerialNo, c.ColorNo, c.SizeNo, c.Quantity, 0, -c.Quantity FROM CKWholeCheckDetail d "
            "JOIN CKCurrStoreCS c ON c.StoreNo = 'W1' AND c.GoodsNo = d.GoodsNo WHERE d.OrderNo = 'RAW'")));
        check(tx.commit());
    }
    state.SetItemsProcessed(state.iterations() * GoodsCount * (1 + ColorSizeRows));
}

// The iterations are fixed because each one moves over a million rows. Real time is used since a
// PostgreSQL server works in a process of its own, whose CPU time would not show here.
BENCHMARK(BM_RawInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BeginCheck)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BeginCheckAndOpen)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
