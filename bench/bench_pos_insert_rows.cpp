// A download of the goods into each store of the terminal: PosConnections::insertRowsOn with
// 100,000 goods rows against a hand-written prepared INSERT loop in one transaction, on the
// local file and on the central book of the server named by TOVEX_TEST_SERVER (SQLite unless
// "postgres"). items_per_second is rows written per second; the ratio of each pair is the
// cost of the generic routine.

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/SqlText.h"
#include "pos/rules/LocalStore.h"
#include "pos/rules/PosConnections.h"
#include "shared/routines/RowWriting.h"
#include "support/RawInserts.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

using namespace tvx;

namespace {

// Writes the same 100,000 goods rows into the local file and into the central book, once through
// the generic insertRowsOn and once through a raw prepared insert. All four benchmarks share one
// fixture, built at first use, that holds both stores and the rows in memory. The flag onServer
// selects the store throughout, so each pair differs only in the way the rows are written. A pass
// empties the table before it inserts, and the rows of the last pass stay until the next one
// removes them.
constexpr int goodsRows = 100000;

db::FieldInfo field(const char *name, QMetaType::Type type)
{
    db::FieldInfo f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    return f;
}

// Goods as the download reads them, with a column the stores lack.
db::DataSet goods()
{
    // The values appended below must keep to this column order. Row 50, for instance, gets GoodsNo
    // G0000050, GoodsCode C50, a 13-character bar code, SRefPrice 19.9 + 50 % 13 = 30.9 and
    // StopFlag 1, which is set on every fiftieth row.
    db::DataSet rows({field("GoodsNo", QMetaType::QString), field("GoodsCode", QMetaType::QString),
                      field("GoodsName", QMetaType::QString), field("BarCode", QMetaType::QString),
                      field("SRefPrice", QMetaType::Double), field("MemberPrice", QMetaType::Double),
                      field("CostPrice", QMetaType::Double), field("StopFlag", QMetaType::Int),
                      field("DownLogNo", QMetaType::LongLong), field("Fetched", QMetaType::QString)});
    // Room for all rows is made up front, so the data set need not grow while it is filled.
    rows.reserveRows(goodsRows);
    for (int i = 1; i <= goodsRows; ++i)
        rows.appendLoadedRow({QStringLiteral("G%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("C%1").arg(i),
                              QStringLiteral("Goods %1").arg(i), QStringLiteral("69%1").arg(i, 11, 10, QLatin1Char('0')),
                              19.9 + i % 13, 17.5 + i % 11, 9.25 + i % 7, i % 50 == 0 ? 1 : 0, qint64(i),
                              QStringLiteral("x")});
    return rows;
}

// Members are destroyed in reverse order: the stores go before the scratch book and the folder
// that their connections work on.
struct Fixture {
    QTemporaryDir folder;
    test::ScratchCatalog book{QStringLiteral("bench")};
    std::unique_ptr<pos::PosConnections> stores;
    db::DataSet rows = goods();
};

// Called ahead of the timed loops, so creating the stores and the rows is not measured. A failure
// here ends the process, as no benchmark could run without both stores.
Fixture &fixture()
{
    static std::unique_ptr<Fixture> f = [] {
        auto made = std::make_unique<Fixture>();
        const QString file = made->folder.filePath(QStringLiteral("Tovex.db"));
        if (auto st = pos::CreateLocalStore(file); !st)
            qFatal("%s", qPrintable(st.error()));
        auto local = pos::OpenLocalStore(file);
        if (!local)
            qFatal("%s", qPrintable(local.error()));
        made->stores = std::make_unique<pos::PosConnections>(std::move(*local));
        auto central = made->book.newConnection();
        // The central table is made from the local table's own definition, translated to the
        // server's dialect, so that both stores take the same rows.
        if (auto st = central->executeScript(central->dialect().translateDdl(pos::LocalTableDdl(QStringLiteral("JBGoods")))); !st)
            qFatal("%s", qPrintable(st.error()));
        made->stores->adoptCentral(std::move(central), made->book.name());
        return made;
    }();
    return *f;
}

// Each pass writes the same goods numbers again, so the rows of the pass before have to go first.
// The deletion is kept out of the timing.
void emptyGoods(benchmark::State &state, db::Connection &db)
{
    state.PauseTiming();
    if (!db.execute(QStringLiteral("DELETE FROM JBGoods")))
        state.SkipWithError("could not empty the table");
    state.ResumeTiming();
}

void insertRowsOn(benchmark::State &state, bool onServer)
{
    Fixture &f = fixture();
    db::Connection &db = f.stores->on(onServer);
    for (auto _ : state) {
        emptyGoods(state, db);
        // Opened after the table is emptied and committed below, so the commit counts towards the
        // measured time but the deletion is no part of the transaction.
        db::Transaction tx(db);
        if (auto st = f.stores->insertRowsOn(onServer, QStringLiteral("JBGoods"), f.rows); !st || !tx.commit()) {
            state.SkipWithError(qPrintable(st.error()));
            break;
        }
    }
    // Passes times 100,000 rows, from which the library works out items_per_second.
    state.SetItemsProcessed(state.iterations() * goodsRows);
}

// The same statement prepared once and run per row with the values bound straight from the
// data set's columns.
void rawPrepared(benchmark::State &state, bool onServer)
{
    Fixture &f = fixture();
    db::Connection &db = f.stores->on(onServer);
    // The statement is built and converted to positional form once, ahead of the loop. What is
    // timed below is therefore the writing of the rows and not the making of the SQL text.
    auto insert = frame::BuildInsertSQL(db, QStringLiteral("JBGoods"), f.rows);
    if (!insert) {
        state.SkipWithError(qPrintable(insert.error()));
        return;
    }
    const db::PositionalStatement st = db::toPositional(*insert);
    for (auto _ : state) {
        emptyGoods(state, db);
        if (Status inserted = bench::InsertRowsRaw(db, st, f.rows); !inserted) {
            state.SkipWithError(qPrintable(inserted.error()));
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * goodsRows);
}

// False selects the local file and true the central book.
void BM_LocalRawPrepared(benchmark::State &state) { rawPrepared(state, false); }
void BM_LocalInsertRowsOn(benchmark::State &state) { insertRowsOn(state, false); }
void BM_CentralRawPrepared(benchmark::State &state) { rawPrepared(state, true); }
void BM_CentralInsertRowsOn(benchmark::State &state) { insertRowsOn(state, true); }

// Raw and generic runs of a store are registered next to each other, so the two figures of a ratio
// stand on neighbouring lines. Three fixed passes keep the run short with this many rows.
BENCHMARK(BM_LocalRawPrepared)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LocalInsertRowsOn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CentralRawPrepared)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CentralInsertRowsOn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
