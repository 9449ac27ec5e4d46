// Generating the colour/size barcodes of 10,000 goods in 5 colours and 8 sizes (400,000
// rows) through GenerateGoodsBarcodes one goods at a time, through one GoodsBarcodeGenerator
// for the whole batch, and against a hand-written prepared INSERT of the same
// rows, both in one transaction on the same table. Runs on the server named by
// TOVEX_TEST_SERVER (SQLite unless "postgres"). items_per_second is barcodes written per
// second; the ratio of the two is the cost of the rule (group reads, delete, duplicate check).
// BM_GenerateOnAGrowingTable times the one-goods-at-a-time path on top of a table that holds
// the barcodes of the argument's number of other goods: goods per second must stay flat.

#include "accountdb/Schema.h"
#include "backoffice/masterdata/rules/GoodsBarcodes.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace tvx;

namespace {

// Each goods gets 5 x 8 = 40 barcodes, so a full iteration writes 400,000 rows.
constexpr int goodsCount = 10000;
constexpr int colorCount = 5;
constexpr int sizeCount = 8;

// goods repeats in memory what the fixture inserts into JBGoods, so the timed loops need not read
// the goods list first.
struct Fixture {
    test::ScratchCatalog catalog{QStringLiteral("benchbar")};
    QList<masterdata::GoodsBarcodeSource> goods;
};

void run(db::Connection &db, const QString &sql, const db::Params &params = {})
{
    if (auto done = db.execute(sql, params); !done)
        qFatal("%s", qPrintable(done.error()));
}

// Created on the first call and shared by all four benchmarks. They change only the barcode table,
// and each empties it at the start of an iteration.
Fixture &fixture()
{
    static std::unique_ptr<Fixture> f = [] {
        auto made = std::make_unique<Fixture>();
        db::Connection &db = made->catalog.connection();
        if (auto st = accountdb::createBookSchema(db); !st)
            qFatal("%s", qPrintable(st.error()));
        db::Transaction tx(db);
        run(db, QStringLiteral("INSERT INTO JBCGroup (CGroupNo, CGroupName) VALUES ('C5', 'Five')"));
        run(db, QStringLiteral("INSERT INTO JBSGroup (SGroupNo, SGroupName) VALUES ('S8', 'Eight')"));
        for (int c = 1; c <= colorCount; ++c) {
            const QString no = QStringLiteral("C%1").arg(c);
            // Number and code differ here: colour 3 has the number C3 and the code 03. Barcodes
            // are built from the code, while the barcode table stores the number.
            run(db, QStringLiteral("INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES (:n, :c, :m)"),
                {{"n", no}, {"c", QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'))}, {"m", QStringLiteral("Colour %1").arg(c)}});
            run(db, QStringLiteral("INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES ('C5', :n)"), {{"n", no}});
        }
        for (int s = 1; s <= sizeCount; ++s) {
            const QString no = QStringLiteral("S%1").arg(s);
            // :c is used twice, for SizeCode and for Memo. Codes run from 35 for S1 to 42 for S8.
            run(db, QStringLiteral("INSERT INTO JBSize (SizeNo, SizeCode, SizeName, Memo) VALUES (:n, :c, :m, :c)"),
                {{"n", no}, {"c", QStringLiteral("%1").arg(34 + s)}, {"m", QStringLiteral("%1").arg(34 + s)}});
            run(db, QStringLiteral("INSERT INTO JBSGroupDetail (SGroupNo, SizeNo) VALUES ('S8', :n)"), {{"n", no}});
        }
        auto insert = db.prepare(QStringLiteral(
            "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, BarCode, BarcodeType, CSOptions, CGroupNo, SGroupNo) "
            "VALUES (:GoodsNo, :GoodsCode, :GoodsName, :BarCode, 1, 3, 'C5', 'S8')"));
        if (!insert)
            qFatal("%s", qPrintable(insert.error()));
        for (int g = 1; g <= goodsCount; ++g) {
            // Goods 42 becomes number 1000000042, code 00042 and barcode 6900042. Five digits just
            // hold the 10,000th goods; with a larger goodsCount the codes would no longer have one
            // length.
            const QString no = QStringLiteral("1000%1").arg(g, 6, 10, QLatin1Char('0'));
            const QString code = QStringLiteral("%1").arg(g, 5, 10, QLatin1Char('0'));
            if (auto done = insert->execute(QList<QVariant>{no, code, QStringLiteral("Goods %1").arg(g), QStringLiteral("69") + code}); !done)
                qFatal("%s", qPrintable(done.error()));
            // The same values as in the row just inserted; a change to the group numbers or the
            // options must be made in both places.
            made->goods.append({no, code, QStringLiteral("69") + code, QStringLiteral("C5"), QStringLiteral("S8"), 3, 1});
        }
        if (auto st = tx.commit(); !st)
            qFatal("%s", qPrintable(st.error()));
        return made;
    }();
    return *f;
}

// Deletes with the clock stopped and before the caller opens its transaction, so each iteration
// starts from an empty table and the delete is not timed.
void emptyTable(benchmark::State &state, db::Connection &db)
{
    state.PauseTiming();
    run(db, QStringLiteral("DELETE FROM JBClothBarcode"));
    state.ResumeTiming();
}

void BM_GenerateGoodsBarcodes(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.catalog.connection();
    for (auto _ : state) {
        emptyTable(state, db);
        // One transaction around all goods, with its commit inside the timing, as in the two
        // benchmarks below. The three then differ in how the rows are produced, not in the number
        // of commits.
        db::Transaction tx(db);
        for (const masterdata::GoodsBarcodeSource &goods : f.goods)
            if (auto st = masterdata::GenerateGoodsBarcodes(db, goods); !st)
                state.SkipWithError(qPrintable(st.error()));
        if (auto st = tx.commit(); !st)
            state.SkipWithError(qPrintable(st.error()));
    }
    state.SetItemsProcessed(state.iterations() * goodsCount * colorCount * sizeCount);
}

void BM_GoodsBarcodeGenerator(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.catalog.connection();
    for (auto _ : state) {
        emptyTable(state, db);
        db::Transaction tx(db);
        // Built anew in each iteration, after the table was emptied, and used for all 10,000
        // goods. Its construction counts towards the time.
        masterdata::GoodsBarcodeGenerator generator(db);
        for (const masterdata::GoodsBarcodeSource &goods : f.goods)
            if (auto st = generator.generate(goods); !st)
                state.SkipWithError(qPrintable(st.error()));
        if (auto st = tx.commit(); !st)
            state.SkipWithError(qPrintable(st.error()));
    }
    state.SetItemsProcessed(state.iterations() * goodsCount * colorCount * sizeCount);
}

void BM_RawBarcodeInserts(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.catalog.connection();
    for (auto _ : state) {
        emptyTable(state, db);
        db::Transaction tx(db);
        // The statement is prepared inside the timed part, once per iteration, and then executed
        // 400,000 times.
        auto insert = db.prepare(QStringLiteral(
            "INSERT INTO JBClothBarcode (GoodsNo, BarCode, ColorNo, SizeNo) VALUES (:GoodsNo, :BarCode, :ColorNo, :SizeNo)"));
        for (const masterdata::GoodsBarcodeSource &goods : f.goods)
            for (int c = 1; c <= colorCount; ++c)
                for (int s = 1; s <= sizeCount; ++s) {
                    // Goods 42 in colour 3 and size 3 gives 6900042 + 03 + 37, so 69000420337. The
                    // padding and the 34 + s must agree with the colour and size codes in the
                    // fixture. As the parts have constant lengths, no two combinations give the
                    // same barcode.
                    const QString colorCode = QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
                    auto done = insert->execute(QList<QVariant>{goods.GoodsNo, goods.BarCode + colorCode + QString::number(34 + s),
                                                                QStringLiteral("C%1").arg(c), QStringLiteral("S%1").arg(s)});
                    if (!done)
                        state.SkipWithError(qPrintable(done.error()));
                }
        if (auto st = tx.commit(); !st)
            state.SkipWithError(qPrintable(st.error()));
    }
    state.SetItemsProcessed(state.iterations() * goodsCount * colorCount * sizeCount);
}

void BM_GenerateOnAGrowingTable(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.catalog.connection();
    // The number of goods that already have barcodes, from the Arg() values of the registration.
    const int present = int(state.range(0));
    // The timed goods are the last 1,000, indexes 9000 to 9999, while the preparation uses 0 to
    // present - 1. An argument above 9000 would make the two overlap, and the timed goods would no
    // longer be new to the table.
    constexpr int timed = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        run(db, QStringLiteral("DELETE FROM JBClothBarcode"));
        {
            // The block ends this transaction and the generator before the clock starts again, so
            // the preparing commit is not timed and no transaction is open when the timed one
            // begins.
            db::Transaction tx(db);
            masterdata::GoodsBarcodeGenerator generator(db);
            for (int g = 0; g < present; ++g)
                if (auto st = generator.generate(f.goods.at(g)); !st)
                    state.SkipWithError(qPrintable(st.error()));
            if (auto st = tx.commit(); !st)
                state.SkipWithError(qPrintable(st.error()));
        }
        state.ResumeTiming();
        db::Transaction tx(db);
        for (int g = goodsCount - timed; g < goodsCount; ++g)
            if (auto st = masterdata::GenerateGoodsBarcodes(db, f.goods.at(g)); !st)
                state.SkipWithError(qPrintable(st.error()));
        if (auto st = tx.commit(); !st)
            state.SkipWithError(qPrintable(st.error()));
    }
    // Items are goods here, whereas the other benchmarks count barcodes; the rates cannot be
    // compared directly.
    state.SetItemsProcessed(state.iterations() * timed);
    // The rows present before the timed part: 4,000 goods give 160,000 and 8,000 give 320,000. The
    // 40,000 rows written while timing are not included.
    state.counters["table_rows"] = double(present) * colorCount * sizeCount;
}

} // namespace

// Wall-clock time is used because work done in a database server is not part of this process's CPU
// time. The single iteration keeps the long, untimed preparation from being repeated.
BENCHMARK(BM_GenerateOnAGrowingTable)->Arg(0)->Arg(4000)->Arg(8000)->Iterations(1)->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateGoodsBarcodes)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_GoodsBarcodeGenerator)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RawBarcodeInserts)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

BENCHMARK_MAIN();
