// Bill numbers drawn per second by workstations saving bills of one series at once: each
// benchmark thread is a workstation with its own connection, taking one number per
// transaction as a bill save does. Runs on the server named by TOVEX_TEST_SERVER (SQLite
// unless "postgres"). The argument is the numbering mode: 0 dated, 1 running.

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace tvx;

namespace {

// Made on the main thread before the benchmarks start; the threads only open connections to it.
test::ScratchCatalog *g_book = nullptr;

void BM_GetNextBillNo(benchmark::State &state)
{
    frame::LoginContext login;
    login.GetBillType = static_cast<int>(state.range(0));
    login.OrgDptNo = QStringLiteral("1001");
    login.OrderNoLength = 6;
    const auto connection = g_book->newConnection();
    for (auto _ : state) {
        db::Transaction tx(*connection);
        auto no = frame::GetNextBillNo(*connection, login, QStringLiteral("CKXSCheck"), true);
        if (!no || no->isEmpty() || !tx.commit()) {
            state.SkipWithError(no ? "no number was committed" : qPrintable(no.error()));
            break;
        }
        benchmark::DoNotOptimize(no);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_GetNextBillNo)->ArgName("running")->Arg(0)->Arg(1)->Threads(1)->Threads(8)->UseRealTime()
    ->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    auto book = std::make_unique<test::ScratchCatalog>(QStringLiteral("bench"));
    if (auto st = accountdb::createBookSchema(book->connection()); !st)
        qFatal("account book: %s", qPrintable(st.error()));
    g_book = book.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
