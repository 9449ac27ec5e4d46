// Opening, sorting and saving a goods list of 100,000 rows of about 60 columns, the largest
// data set a window holds. Runs on the server named by TOVEX_TEST_SERVER (SQLite unless
// "postgres"). Counters: heap_MB is what the loaded data set holds, peak_rss_MB how far the
// process's peak resident size rose during the first load, bytes_per_row the former per row.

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

constexpr int goodsRows = 100000;

// A goods table with the shape of JBGoods: codes and names, units, some forty prices and
// quantities, flags and dates.
QString goodsDdl()
{
    QStringList columns{QStringLiteral("GoodsNo VARCHAR(20) NOT NULL PRIMARY KEY"),
                        QStringLiteral("GoodsCode VARCHAR(30) NOT NULL"), QStringLiteral("GoodsName VARCHAR(100) NOT NULL"),
                        QStringLiteral("GoodsTypeNo VARCHAR(20)"), QStringLiteral("BrandNo VARCHAR(20)"),
                        QStringLiteral("BarCode VARCHAR(50)"), QStringLiteral("Model VARCHAR(100)"),
                        QStringLiteral("BaseUnit VARCHAR(20)"), QStringLiteral("SmallUnit VARCHAR(20)"),
                        QStringLiteral("BigUnit VARCHAR(20)"), QStringLiteral("Memo VARCHAR(500)")};
    for (int i = 1; i <= 38; ++i)
        columns << QStringLiteral("Price%1 DECIMAL(18,4) DEFAULT 0").arg(i);
    for (int i = 1; i <= 5; ++i)
        columns << QStringLiteral("Flag%1 SMALLINT DEFAULT 0").arg(i);
    columns << QStringLiteral("SalesType INTEGER DEFAULT 1") << QStringLiteral("DownLogNo BIGINT DEFAULT 0")
            << QStringLiteral("SBeginDate DATETIME") << QStringLiteral("SEndDate DATETIME")
            << QStringLiteral("LastBuyDate DATETIME") << QStringLiteral("Picture BLOB");
    return QStringLiteral("CREATE TABLE JBGoods (%1)").arg(columns.join(QStringLiteral(", ")));
}

// Fills the table in one statement; texts of ordinary length, most prices set, a few
// columns null as in real books.
QString goodsFill()
{
    QStringList names{QStringLiteral("GoodsNo"), QStringLiteral("GoodsCode"), QStringLiteral("GoodsName"),
                      QStringLiteral("GoodsTypeNo"), QStringLiteral("BrandNo"), QStringLiteral("BarCode"),
                      QStringLiteral("BaseUnit"), QStringLiteral("SmallUnit")};
    QStringList values{QStringLiteral("'N' || CAST(i AS VARCHAR(10))"), QStringLiteral("'G' || CAST(i AS VARCHAR(10))"),
                       QStringLiteral("'Goods name number ' || CAST(i AS VARCHAR(10))"),
                       QStringLiteral("'T' || CAST(i % 50 AS VARCHAR(10))"), QStringLiteral("'B' || CAST(i % 20 AS VARCHAR(10))"),
                       QStringLiteral("'69' || CAST(1000000000 + i AS VARCHAR(12))"), QStringLiteral("'pcs'"),
                       QStringLiteral("'box'")};
    for (int p = 1; p <= 38; ++p) {
        names << QStringLiteral("Price%1").arg(p);
        values << QStringLiteral("(i % 997) * 0.25 + %1").arg(p);
    }
    names << QStringLiteral("Flag1") << QStringLiteral("SalesType") << QStringLiteral("DownLogNo")
          << QStringLiteral("SBeginDate") << QStringLiteral("LastBuyDate");
    values << QStringLiteral("i % 2") << QStringLiteral("1 + i % 3") << QStringLiteral("i") << QStringLiteral(":Begin")
           << QStringLiteral(":Bought");
    return QStringLiteral("INSERT INTO JBGoods (%1) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i < %2) SELECT %3 FROM n")
        .arg(names.join(QStringLiteral(", ")))
        .arg(goodsRows)
        .arg(values.join(QStringLiteral(", ")));
}

test::ScratchCatalog &goodsCatalog()
{
    static std::unique_ptr<test::ScratchCatalog> catalog = [] {
        auto c = std::make_unique<test::ScratchCatalog>(QStringLiteral("bench"));
        db::Connection &db = c->connection();
        if (auto s = db.executeScript(db.dialect().translateDdl(goodsDdl())); !s)
            qFatal("%s", qPrintable(s.error()));
        const db::Params dates{{QStringLiteral("Begin"), QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
                               {QStringLiteral("Bought"), QDateTime(QDate(2024, 6, 30), QTime(15, 30))}};
        if (auto r = db.execute(goodsFill(), dates); !r)
            qFatal("%s", qPrintable(r.error()));
        return c;
    }();
    return *catalog;
}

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

size_t heapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_OpenGoods(benchmark::State &state)
{
    goodsCatalog();
    double held = 0, peak = 0, columns = 0;
    bool firstLoad = true;
    for (auto _ : state) {
        const size_t heapBefore = heapInUse();
        const long rssBefore = peakRssKb();
        db::DataSet ds = openGoods(state);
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
    state.counters["heap_MB"] = megabytes(held);
    state.counters["peak_rss_MB"] = peak;
    state.counters["bytes_per_row"] = held / goodsRows;
    state.counters["columns"] = columns;
}
BENCHMARK(BM_OpenGoods)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SortGoods(benchmark::State &state)
{
    db::DataSet ds = openGoods(state);
    bool descending = false;
    for (auto _ : state) {
        // Type, then price in alternating order, so every iteration really reorders.
        ds.sort({{QStringLiteral("GoodsTypeNo")},
                 {QStringLiteral("Price3"), descending ? Qt::DescendingOrder : Qt::AscendingOrder},
                 {QStringLiteral("GoodsName")}});
        descending = !descending;
    }
}
BENCHMARK(BM_SortGoods)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadGoodsFile(benchmark::State &state)
{
    db::DataSet ds = openGoods(state);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("goods.tvd"));
    for (auto _ : state) {
        if (auto s = ds.saveToFile(file); !s)
            state.SkipWithError(qPrintable(s.error()));
        auto back = db::DataSet::loadFromFile(file);
        if (!back || back->rowCount() != goodsRows)
            state.SkipWithError("the file did not load back");
    }
}
BENCHMARK(BM_SaveAndLoadGoodsFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
