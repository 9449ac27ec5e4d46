// Bill numbers drawn per second by workstations saving bills at once: each benchmark thread
// is a workstation with its own connection, taking one number per transaction as a bill save
// does, all on one series or each on a series of its own. On PostgreSQL the round trips of a
// number and of a cached statement are counted too. Runs on the server named by
// TOVEX_TEST_SERVER (SQLite unless "postgres"). The first argument is the numbering mode:
// 0 dated, 1 running.

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/ConnectionProbes.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace tvx;

namespace {

// Made on the main thread before the benchmarks start; the threads only open connections to it.
test::ScratchCatalog *g_book = nullptr;
QStringList g_series;

frame::LoginContext loginFor(int mode)
{
    frame::LoginContext login;
    login.GetBillType = mode;
    login.OrgDptNo = QStringLiteral("1001");
    login.OrderNoLength = 6;
    return login;
}

// Takes one number in a transaction of its own; false (and the benchmark skipped) on failure.
bool takeNumber(benchmark::State &state, db::Connection &connection, const frame::LoginContext &login,
                const QString &series)
{
    db::Transaction tx(connection);
    auto no = frame::GetNextBillNo(connection, login, series, true);
    const Status committed = no ? tx.commit() : Status::failure(no.error());
    if (!committed) {
        state.SkipWithError(qPrintable(committed.error()));
        return false;
    }
    benchmark::DoNotOptimize(no);
    return true;
}

// Second argument: how many series the threads share out (1: all on one).
void BM_GetNextBillNo(benchmark::State &state)
{
    const frame::LoginContext login = loginFor(int(state.range(0)));
    const QString series = g_series.value(state.thread_index() % int(state.range(1)));
    const auto connection = g_book->newConnection();
    for (auto _ : state)
        if (!takeNumber(state, *connection, login, series))
            break;
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_GetNextBillNo)->ArgNames({"running", "series"})->Args({0, 1})->Args({1, 1})->Args({0, 8})->Args({1, 8})
    ->Threads(1)->Threads(8)->UseRealTime()->MinTime(2.0);

// Round trips per number (a whole transaction) and per run of a cached statement.
void BM_RoundTrips(benchmark::State &state)
{
    if (!test::usePostgres()) {
        state.SkipWithError("round trips are counted on PostgreSQL");
        return;
    }
    const frame::LoginContext login = loginFor(int(state.range(0)));
    const auto connection = g_book->newConnection();
    const QString cached = QStringLiteral("SELECT OrderNo FROM JBBill WHERE BillName = :n");
    const db::Params key{{QStringLiteral("n"), g_series.first()}};
    if (!takeNumber(state, *connection, login, g_series.first()) || !connection->scalar(cached, key))
        return;
    test::RoundTripCounter trips(*connection);
    qsizetype numbers = 0, statements = 0;
    for (auto _ : state) {
        trips.reset();
        if (!takeNumber(state, *connection, login, g_series.first()))
            break;
        numbers += trips.count();
        trips.reset();
        if (!connection->scalar(cached, key)) {
            state.SkipWithError("the cached statement failed");
            break;
        }
        statements += trips.count();
    }
    state.counters["per_number"] = benchmark::Counter(double(numbers), benchmark::Counter::kAvgIterations);
    state.counters["per_cached_statement"] = benchmark::Counter(double(statements), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_RoundTrips)->ArgName("running")->Arg(0)->Arg(1)->Iterations(200);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    auto book = std::make_unique<test::ScratchCatalog>(QStringLiteral("bench"));
    if (auto st = accountdb::createBookSchema(book->connection()); !st)
        qFatal("account book: %s", qPrintable(st.error()));
    auto series = book->connection().queryTexts(QStringLiteral("SELECT BillName FROM JBBill ORDER BY BillName LIMIT 8"));
    if (!series || series->size() < 8)
        qFatal("account book: %s", series ? "fewer than eight bill series" : qPrintable(series.error()));
    g_series = *series;
    g_book = book.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
