// Opening, sorting and saving a list of 100,000 rows of the goods table JBGoods (57
// columns), the largest data set a window holds. Runs on the server named by TOVEX_TEST_SERVER (SQLite unless
// "postgres"). Counters: heap_MB is what the loaded data set holds, peak_rss_MB how far the
// process's peak resident size rose during the first load, bytes_per_row the former per row.

#include "accountdb/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <memory>

using namespace tvx;

namespace {

// Used for the fill, for the completeness checks and for the bytes per row, so a change here keeps
// the three consistent.
constexpr int goodsRows = 100000;

// Fills the goods table of the account book in one statement: codes, names, units, prices
// and dates set as a real goods row has them, the other columns left to their defaults.
QString goodsFill()
{
    // names and values run in parallel: entry n of one belongs to entry n of the other, and a new
    // column needs an entry in both. The lists end with 10 + 25 + 5 = 40 of the table's columns.
    QStringList names{QStringLiteral("GoodsNo"), QStringLiteral("GoodsCode"), QStringLiteral("GoodsName"),
                      QStringLiteral("GoodsTypeNo"), QStringLiteral("BrandNo"), QStringLiteral("BarCode"),
                      QStringLiteral("Model"), QStringLiteral("BaseUnit"), QStringLiteral("SmallUnit"),
                      QStringLiteral("BigUnit")};
    // i is the row number from the recursive query below. Row 123 gets N123, G123, type T23 (123 %
    // 50), brand B3 (123 % 20), barcode 691000000123 and model M-123.
    QStringList values{QStringLiteral("'N' || CAST(i AS VARCHAR(10))"), QStringLiteral("'G' || CAST(i AS VARCHAR(10))"),
                       QStringLiteral("'Goods name number ' || CAST(i AS VARCHAR(10))"),
                       QStringLiteral("'T' || CAST(i % 50 AS VARCHAR(10))"), QStringLiteral("'B' || CAST(i % 20 AS VARCHAR(10))"),
                       QStringLiteral("'69' || CAST(1000000000 + i AS VARCHAR(12))"),
                       QStringLiteral("'M-' || CAST(i % 300 AS VARCHAR(10))"), QStringLiteral("'pcs'"),
                       QStringLiteral("'pack'"), QStringLiteral("'box'")};
    const QStringList amounts{
        QStringLiteral("SmallUnitQty"), QStringLiteral("BigUnitQty"), QStringLiteral("BRefPrice"),
        QStringLiteral("SRefPrice"), QStringLiteral("MaxBPrice"), QStringLiteral("MinSPrice"),
        QStringLiteral("BPriceLevel1"), QStringLiteral("BPriceLevel2"), QStringLiteral("BPriceLevel3"),
        QStringLiteral("BPriceLevel4"), QStringLiteral("SPriceLevel1"), QStringLiteral("SPriceLevel2"),
        QStringLiteral("SPriceLevel3"), QStringLiteral("SPriceLevel4"), QStringLiteral("MemberPrice"),
        QStringLiteral("SUBRefPrice"), QStringLiteral("SUSRefPrice"), QStringLiteral("SUMemberPrice"),
        QStringLiteral("BUBRefPrice"), QStringLiteral("BUSRefPrice"), QStringLiteral("BMemberPrice"),
        QStringLiteral("CostPrice"), QStringLiteral("MaxStorage"), QStringLiteral("MinStorage"),
        QStringLiteral("LastBuyPrice")};
    for (int k = 0; k < amounts.size(); ++k) {
        names << amounts[k];
        // The offset k makes the amount columns of a row differ: row 1000 has 3 * 0.25 = 0.75,
        // plus 2 in the third column, so 2.75. The space in "% 997" keeps arg() from taking it for
        // a place marker.
        values << QStringLiteral("(i % 997) * 0.25 + %1").arg(k);
    }
    names << QStringLiteral("StopFlag") << QStringLiteral("NewFlag") << QStringLiteral("DownLogNo")
          << QStringLiteral("SBeginDate") << QStringLiteral("LastBuyDate");
    // The operators work from left to right in integers, so i % 3 / 2 is 1 for every third row and
    // 0 otherwise. The two dates are placeholders that goodsCatalog() binds.
    values << QStringLiteral("i % 2") << QStringLiteral("i % 3 / 2") << QStringLiteral("i") << QStringLiteral(":Begin")
           << QStringLiteral(":Bought");
    // The recursive query counts from 1 to goodsRows and yields one goods row per number. The
    // values go in with the last arg(), so their own percent signs are not searched for markers.
    return QStringLiteral("INSERT INTO JBGoods (%1) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i < %2) SELECT %3 FROM n")
        .arg(names.join(QStringLiteral(", ")))
        .arg(goodsRows)
        .arg(values.join(QStringLiteral(", ")));
}

// Built on first use and shared by the three benchmarks, which only read from it. A failure while
// building ends the process.
test::ScratchCatalog &goodsCatalog()
{
    static std::unique_ptr<test::ScratchCatalog> catalog = [] {
        auto c = std::make_unique<test::ScratchCatalog>(QStringLiteral("bench"));
        db::Connection &db = c->connection();
        if (auto s = accountdb::createBookSchema(db); !s)
            qFatal("%s", qPrintable(s.error()));
        // The keys must match the :Begin and :Bought placeholders in goodsFill().
        const db::Params dates{{QStringLiteral("Begin"), QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
                               {QStringLiteral("Bought"), QDateTime(QDate(2024, 6, 30), QTime(15, 30))}};
        if (auto r = db.execute(goodsFill(), dates); !r)
            qFatal("%s", qPrintable(r.error()));
        return c;
    }();
    return *catalog;
}

// On a failed query the benchmark is marked as skipped and an empty data set comes back, so
// callers need no error path of their own. The loaded set is moved out of the result, which avoids
// a second copy in the memory figures.
db::DataSet openGoods(benchmark::State &state)
{
    auto ds = goodsCatalog().connection().query(QStringLiteral("SELECT * FROM JBGoods"));
    if (!ds) {
        state.SkipWithError(qPrintable(ds.error()));
        return {};
    }
    return std::move(ds).value();
}

double megabytes(double bytes) { return bytes / (1024.0 * 1024.0); }

// uordblks covers the blocks handed out from the heap arenas and hblkhd those mapped directly.
// Large allocations are usually mapped, so leaving out the second term could miss much of a big
// data set.
size_t heapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

// Linux reports ru_maxrss in kilobytes, hence the factor of 1024 at the caller. It is a high-water
// mark that does not fall when memory is freed.
long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_OpenGoods(benchmark::State &state)
{
    // Fills the table before the loop; otherwise the first iteration would time the fill and count
    // its memory.
    goodsCatalog();
    double held = 0, peak = 0, columns = 0;
    bool firstLoad = true;
    for (auto _ : state) {
        const size_t heapBefore = heapInUse();
        const long rssBefore = peakRssKb();
        db::DataSet ds = openGoods(state);
        // Memory is taken on the first load only: the peak has risen by then, and a later load of
        // the same size may not move it. The heap is read while ds is still alive.
        if (firstLoad) {
            peak = megabytes(double(peakRssKb() - rssBefore) * 1024.0);
            held = double(heapInUse() - heapBefore);
            columns = ds.fieldCount();
            firstLoad = false;
        }
        if (ds.rowCount() != goodsRows)
            state.SkipWithError("the goods list is incomplete");
        benchmark::DoNotOptimize(ds.rowCount());
    }
    // held is in bytes: 100,000,000 would show as about 95.4 MB and 1,000 bytes per row.
    state.counters["heap_MB"] = megabytes(held);
    state.counters["peak_rss_MB"] = peak;
    state.counters["bytes_per_row"] = held / goodsRows;
    state.counters["columns"] = columns;
}
BENCHMARK(BM_OpenGoods)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SortGoods(benchmark::State &state)
{
    // Loaded outside the loop, so only sorting is timed. The same set is sorted again each time,
    // starting from the order the previous iteration left.
    db::DataSet ds = openGoods(state);
    bool descending = false;
    for (auto _ : state) {
        // Type, then price in alternating order, so every iteration really reorders.
        ds.sort({{QStringLiteral("GoodsTypeNo")},
                 {QStringLiteral("SRefPrice"), descending ? Qt::DescendingOrder : Qt::AscendingOrder},
                 {QStringLiteral("GoodsName")}});
        // The name decides where type and price tie, as for rows 1 and 49,851: the pair repeats
        // every 50 x 997 = 49,850 rows.
        descending = !descending;
    }
}
BENCHMARK(BM_SortGoods)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadGoodsFile(benchmark::State &state)
{
    db::DataSet ds = openGoods(state);
    // The directory and the saved list in it are removed when this object goes out of scope. Each
    // iteration writes to the same path.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("goods.tvd"));
    for (auto _ : state) {
        if (auto s = ds.saveToFile(file); !s)
            state.SkipWithError(qPrintable(s.error()));
        // Saving and loading are timed together as one round trip. The row count is compared so
        // that a short read is reported and not timed as a fast one.
        auto back = db::DataSet::loadFromFile(file);
        if (!back || back->rowCount() != goodsRows)
            state.SkipWithError("the file did not load back");
    }
}
BENCHMARK(BM_SaveAndLoadGoodsFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
