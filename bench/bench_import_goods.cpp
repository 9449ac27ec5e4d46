// Importing a goods worksheet of 50,000 rows (the wizard's run: related goods types resolved,
// a fresh key, change counter and defaults per row, its barcode row, one transaction)
// against hand-written prepared INSERTs of the same rows (the goods types, each goods with
// the same columns and its barcode row) in one transaction. Runs on the server named by
// TOVEX_TEST_SERVER (SQLite unless "postgres"). items_per_second is goods written per
// second; the ratio of the two is the cost of the wizard's work per row.

#include "accountdb/Schema.h"
#include "backoffice/crm/rules/ImportRun.h"
#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

using namespace tvx;

namespace {

// Times the goods import against plain inserts, and the wait for a bill number while a long import
// runs. The benchmarks share one scratch catalog and login through fixture(), so each pass first
// empties the goods tables of what an earlier pass left. The first two write the same 50,000-row
// sheet and pause the clock while emptying. The third runs the import on a second thread and
// reports its own measured time, which leaves the emptying and the rest of the import out.
constexpr int sheetRows = 50000;
// Long enough that 120,000 rows are still to come when a quarter has been handled, so the number
// is asked for in the middle of the import.
constexpr int longSheetRows = 160000;

crm::SourceTable goodsSheet(int sheetRows)
{
    crm::SourceTable sheet;
    sheet.columns = {QStringLiteral("GoodsCode"), QStringLiteral("GoodsName"), QStringLiteral("GoodsTypeName"),
                     QStringLiteral("BRefPrice"), QStringLiteral("Memo")};
    sheet.rows.reserve(sheetRows);
    // Row 28 becomes G000028, Goods 28, Type 8, price 38 and memo 28. Every third row, from row 0
    // on, has a null memo, so missing values are imported too.
    for (int i = 0; i < sheetRows; ++i)
        sheet.rows.append({QStringLiteral("G%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Goods %1").arg(i),
                           QStringLiteral("Type %1").arg(i % 20), 10.0 + i % 50,
                           i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("memo %1").arg(i))});
    return sheet;
}

struct Fixture {
    Fixture()
    {
        if (!accountdb::createBookSchema(catalog.connection()))
            std::abort();
        login.OrgDptNo = QStringLiteral("1001");
    }
    void empty()
    {
        // Rows that point to others go first: barcodes carry a GoodsNo, and goods a GoodsTypeNo.
        if (!catalog.connection().executeScript(QStringLiteral("DELETE FROM JBClothBarcode; DELETE FROM JBGoods; DELETE FROM JBGoodsType")))
            std::abort();
    }
    test::ScratchCatalog catalog{QStringLiteral("benchimp")};
    frame::LoginContext login;
    crm::SourceTable sheet = goodsSheet(sheetRows);
};

Fixture &fixture()
{
    // Built on the first call, which each benchmark makes ahead of its loop, so creating the
    // schema and the sheet is not timed.
    static Fixture f;
    return f;
}

// Depends on goods being the first entry of importTargets(); a new entry ahead of it would change
// what is imported.
const crm::ImportTarget &goodsTarget() { return crm::importTargets().constFirst(); }

// Maps each column to itself, which works because goodsSheet() already uses the target's field
// names as its headings.
QList<crm::ImportMapping> sameNames(const crm::SourceTable &sheet)
{
    QList<crm::ImportMapping> mapping;
    for (const QString &c : sheet.columns)
        mapping.append({c, c});
    return mapping;
}

void BM_ImportGoodsSheet(benchmark::State &state)
{
    Fixture &f = fixture();
    const QList<crm::ImportMapping> mapping = sameNames(f.sheet);
    for (auto _ : state) {
        state.PauseTiming();
        f.empty();
        state.ResumeTiming();
        const auto outcome = crm::RunImport(f.catalog.connection(), f.login, goodsTarget(), f.sheet, mapping);
        // A run that skipped rows counts as failed, since items_per_second assumes that all 50,000
        // were written.
        if (!outcome || outcome->imported != sheetRows)
            state.SkipWithError("the import failed");
    }
    state.SetItemsProcessed(state.iterations() * sheetRows);
}

void BM_RawGoodsInserts(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &c = f.catalog.connection();
    for (auto _ : state) {
        state.PauseTiming();
        f.empty();
        state.ResumeTiming();
        db::Transaction tx(c);
        // :k appears three times, so this statement is run with named values and one value fills
        // the key, the code and AutoCode.
        auto type = c.prepare(QStringLiteral("INSERT INTO JBGoodsType (GoodsTypeNo, GoodsTypeCode, GoodsTypeName, ParentNo, AutoCode) "
                                             "VALUES (:k, :k, :n, '0', :k)"));
        auto insert = c.prepare(QStringLiteral(
            "INSERT INTO JBGoods (GoodsCode, GoodsName, BRefPrice, Memo, GoodsTypeNo, CGroupNo, SGroupNo, CSOptions, "
            "BarcodeType, BarCode, DownLogNo, GoodsNo) VALUES (:c, :m, :p, :o, :t, '001', '001', 0, 1, :b, :d, :n)"));
        auto barcode = c.prepare(QStringLiteral("INSERT INTO JBClothBarcode (GoodsNo, BarCode, ColorNo, SizeNo) "
                                                "VALUES (:g, :b, '001', '001')"));
        if (!type || !insert || !barcode)
            std::abort();
        // The 20 types must match the i % 20 in goodsSheet(), because the goods below compute
        // their type key instead of looking it up by name.
        for (int t = 0; t < 20; ++t)
            if (!type->execute(db::Params{{QStringLiteral("k"), QString::number(10010001 + t)},
                                       {QStringLiteral("n"), QStringLiteral("Type %1").arg(t)}}))
                state.SkipWithError("a type insert failed");
        for (int i = 0; i < sheetRows; ++i) {
            const QList<QVariant> &row = f.sheet.rows.at(i);
            const QString key = QString::number(1001000001LL + i);
            const QString code = row.at(0).toString();
            // The values are bound by position and must follow the order of the markers in the
            // INSERT: code, name, price, memo, type, barcode, DownLogNo, key. Row 28 gets type
            // 10010009, DownLogNo 29 and key 1001000029.
            if (!insert->execute(QList<QVariant>{code, row.at(1), row.at(3), row.at(4), QString::number(10010001 + i % 20),
                                                 code, i + 1, key})
                || !barcode->execute(QList<QVariant>{key, code}))
                state.SkipWithError("an insert failed");
        }
        if (!tx.commit())
            state.SkipWithError("the commit failed");
    }
    state.SetItemsProcessed(state.iterations() * sheetRows);
}

// Another workstation takes a bill number while this one imports a sheet of 160,000 goods:
// the time from asking (the import a quarter done) to holding the committed number. The
// import runs on a thread of its own with its own connection; import_s is its whole time.
void BM_BillNumberDuringImport(benchmark::State &state)
{
    Fixture &f = fixture();
    // Static, so the long sheet is built once even if the library calls this function again.
    static const crm::SourceTable longSheet = goodsSheet(longSheetRows);
    const QList<crm::ImportMapping> mapping = sameNames(longSheet);
    // A copy, because the import thread reads f.login while the settings below are meant for the
    // numbering alone.
    frame::LoginContext workstation = f.login;
    workstation.GetBillType = 1;
    workstation.OrderNoLength = 6;
    db::Connection &c = f.catalog.connection();
    double importSeconds = 0;
    for (auto _ : state) {
        f.empty();
        // Atomic because both threads use it during the import. The plain imported and
        // importSeconds are read only after join().
        std::atomic<bool> underway{false};
        bool imported = false;
        std::thread importer([&] {
            const auto connection = f.catalog.newConnection();
            QElapsedTimer clock;
            clock.start();
            const auto outcome = crm::RunImport(*connection, f.login, goodsTarget(), longSheet, mapping,
                                                [&underway](qsizetype handled, qsizetype total) {
                                                    // Turns true at 40,000 of the 160,000 rows.
                                                    if (handled * 4 >= total)
                                                        underway = true;
                                                });
            imported = outcome && outcome->imported == longSheetRows;
            importSeconds += clock.nsecsElapsed() / 1e9;
            // Set again at the end, so that an import failing before its first quarter does not
            // leave the loop below waiting forever.
            underway = true;
        });
        while (!underway)
            std::this_thread::yield();
        // Started before the transaction opens, so any wait for the importing connection is part
        // of the result, wherever it occurs.
        QElapsedTimer clock;
        clock.start();
        db::Transaction tx(c);
        const auto number = frame::GetNextBillNo(c, workstation, QStringLiteral("CKXSCheck"), true);
        // Commits only if the transaction started and a non-empty number came back; anything else
        // becomes a failure and is reported after the join.
        const Status committed = tx.started() && number && !number->isEmpty() ? tx.commit() : Status::failure({});
        // Recorded before join(), which waits for the remaining rows of the import.
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        importer.join();
        if (!committed)
            state.SkipWithError(number ? "no number was committed" : qPrintable(number.error()));
        if (!imported)
            state.SkipWithError("the import failed");
    }
    state.counters["import_s"] = benchmark::Counter(importSeconds / double(state.iterations()));
}

} // namespace

// The number of passes is fixed because each one costs a whole import, however short the time it
// reports.
BENCHMARK(BM_BillNumberDuringImport)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportGoodsSheet)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGoodsInserts)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
