// The current stock in colours and sizes over 1,000,000 CKCurrStoreCS rows (5,000 goods, 5
// colours, 8 sizes, 5 warehouses): the matrix as the window shows it (sizes read, long-form
// query, pivot into one column per size) against the raw long-form query alone. Runs on
// the server named by TOVEX_TEST_SERVER (SQLite unless "postgres"). The ratio of the two is
// the cost of building the columns in C++.

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/masterdata/rules/ColorSizeMatrix.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace tvx;

namespace {

// Both benchmarks read the same scratch book, which the first call of book() fills and later calls
// reuse. Each takes its connection before its loop, so the filling is never timed. The four counts
// multiply to the size of the stock table, 5000 * 5 * 8 * 5 = 1,000,000 rows, and changing one
// changes the load of both benchmarks alike.
constexpr int goodsCount = 5000;
constexpr int colorCount = 5;
constexpr int sizeCount = 8;
constexpr int storeCount = 5;

// Ends the process on a failed statement, since timings over a partly filled book would mean
// nothing.
void run(db::Connection &db, const QString &sql, const db::Params &params = {})
{
    if (auto done = db.execute(sql, params); !done)
        qFatal("%s", qPrintable(done.error()));
}

test::ScratchCatalog &book()
{
    static std::unique_ptr<test::ScratchCatalog> catalog = [] {
        auto made = std::make_unique<test::ScratchCatalog>(QStringLiteral("benchmatrix"));
        db::Connection &db = made->connection();
        if (auto st = accountdb::createBookSchema(db); !st)
            qFatal("%s", qPrintable(st.error()));
        // One transaction spans all the inserts, which spares a commit for each of the million
        // rows.
        db::Transaction tx(db);
        for (int c = 1; c <= colorCount; ++c)
            run(db, QStringLiteral("INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES (:n, :n, :m)"),
                {{"n", QStringLiteral("C%1").arg(c)}, {"m", QStringLiteral("Colour %1").arg(c)}});
        // The names run from 35 for S1 to 42 for S8, and the same text also goes into Memo.
        for (int s = 1; s <= sizeCount; ++s)
            run(db, QStringLiteral("INSERT INTO JBSize (SizeNo, SizeCode, SizeName, Memo) VALUES (:n, :n, :m, :m)"),
                {{"n", QStringLiteral("S%1").arg(s)}, {"m", QStringLiteral("%1").arg(34 + s)}});
        for (int w = 1; w <= storeCount; ++w)
            run(db, QStringLiteral("INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES (:n, :n, :m)"),
                {{"n", QStringLiteral("W%1").arg(w)}, {"m", QStringLiteral("Store %1").arg(w)}});
        // Prepared once and executed with new values, so the SQL is not parsed again for every
        // row. The values are bound by position and have to follow the order of the markers.
        auto goods = db.prepare(QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, BaseUnit) VALUES (:n, :c, :m, 'pc')"));
        auto stock = db.prepare(QStringLiteral(
            "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES (:w, :g, :c, :s, :q)"));
        if (!goods || !stock)
            qFatal("prepare failed");
        for (int g = 1; g <= goodsCount; ++g) {
            // Padded to five digits, so the numbers sort as text in numeric order: G00002 comes
            // before G00010.
            const QString no = QStringLiteral("G%1").arg(g, 5, 10, QLatin1Char('0'));
            if (auto done = goods->execute(QList<QVariant>{no, no, QStringLiteral("Goods %1").arg(g)}); !done)
                qFatal("%s", qPrintable(done.error()));
            // Each goods gets one row per warehouse, colour and size, 200 in all. The quantity
            // depends on goods and size only and stays between 1 and 9, so no cell is zero: goods
            // 1 in size 1 gets 1 + 2 % 9 = 3, goods 5 in size 4 gets 1 + 9 % 9 = 1.
            for (int w = 1; w <= storeCount; ++w)
                for (int c = 1; c <= colorCount; ++c)
                    for (int s = 1; s <= sizeCount; ++s)
                        if (auto done = stock->execute(QList<QVariant>{QStringLiteral("W%1").arg(w), no, QStringLiteral("C%1").arg(c),
                                                                      QStringLiteral("S%1").arg(s), double(1 + (g + s) % 9)});
                            !done)
                            qFatal("%s", qPrintable(done.error()));
        }
        // The commit comes before the catalogue is handed out, so both benchmarks read finished
        // data.
        if (auto st = tx.commit(); !st)
            qFatal("%s", qPrintable(st.error()));
        return made;
    }();
    return *catalog;
}

void BM_SizeMatrixShown(benchmark::State &state)
{
    db::Connection &db = book().connection();
    for (auto _ : state) {
        // The sizes are read inside the loop because they decide the matrix's columns and belong
        // to the cost of showing it.
        auto sizes = masterdata::MatrixSizes(db, {}, {});
        auto matrix = masterdata::OpenSizeMatrix(db, masterdata::SizeMatrixKind::CurrentStock, *sizes, {});
        if (!matrix)
            state.SkipWithError(qPrintable(matrix.error()));
        else
            benchmark::DoNotOptimize(matrix->rowCount());
    }
}

void BM_RawLongFormQuery(benchmark::State &state)
{
    db::Connection &db = book().connection();
    // The SQL is built once, outside the timing. The condition 1=1 holds for every row, so nothing
    // is filtered out.
    const QString sql = *frame::FillSqlCondition(masterdata::BuildSizeMatrixSQL(masterdata::SizeMatrixKind::CurrentStock),
                                                 QStringLiteral("1=1"));
    for (auto _ : state) {
        auto rows = db.query(sql);
        if (!rows)
            state.SkipWithError(qPrintable(rows.error()));
        else
            benchmark::DoNotOptimize(rows->rowCount());
    }
}

} // namespace

// Wall time is used because a PostgreSQL server works in its own process, whose time the
// benchmark's CPU clock does not see. Three fixed passes keep the run short.
BENCHMARK(BM_SizeMatrixShown)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RawLongFormQuery)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
