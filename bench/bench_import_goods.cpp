// Importing a goods worksheet of 50,000 rows (the wizard's run: related goods types resolved,
// a fresh key, change counter and defaults per row, one savepoint per row, one transaction)
// against a hand-written prepared INSERT of the same values in one transaction. Runs on the
// server named by TOVEX_TEST_SERVER (SQLite unless "postgres"). items_per_second is rows
// written per second; the ratio of the two is the cost of the wizard's work per row.

#include "accountdb/Schema.h"
#include "backoffice/crm/rules/ImportRun.h"
#include "backoffice/frame/routines/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

using namespace tvx;

namespace {

constexpr int sheetRows = 50000;

crm::SourceTable goodsSheet()
{
    crm::SourceTable sheet;
    sheet.columns = {QStringLiteral("GoodsCode"), QStringLiteral("GoodsName"), QStringLiteral("GoodsTypeName"),
                     QStringLiteral("BRefPrice"), QStringLiteral("Memo")};
    sheet.rows.reserve(sheetRows);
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
        if (!catalog.connection().executeScript(QStringLiteral("DELETE FROM JBClothBarcode; DELETE FROM JBGoods; DELETE FROM JBGoodsType")))
            std::abort();
    }
    test::ScratchCatalog catalog{QStringLiteral("benchimp")};
    frame::LoginContext login;
    crm::SourceTable sheet = goodsSheet();
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

const crm::ImportTarget &goodsTarget() { return crm::importTargets().constFirst(); }

void BM_ImportGoodsSheet(benchmark::State &state)
{
    Fixture &f = fixture();
    QList<crm::ImportMapping> mapping;
    for (const QString &c : f.sheet.columns)
        mapping.append({c, c});
    for (auto _ : state) {
        state.PauseTiming();
        f.empty();
        state.ResumeTiming();
        const auto outcome = crm::RunImport(f.catalog.connection(), f.login, goodsTarget(), f.sheet, mapping);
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
        auto insert = c.prepare(QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, BRefPrice, Memo) "
                                               "VALUES (:n, :c, :m, :p, :o)"));
        if (!insert)
            std::abort();
        for (int i = 0; i < sheetRows; ++i) {
            const QList<QVariant> &row = f.sheet.rows.at(i);
            if (!insert->execute(QList<QVariant>{QString::number(1001000001LL + i), row.at(0), row.at(1), row.at(3), row.at(4)}))
                state.SkipWithError("an insert failed");
        }
        if (!tx.commit())
            state.SkipWithError("the commit failed");
    }
    state.SetItemsProcessed(state.iterations() * sheetRows);
}

} // namespace

BENCHMARK(BM_ImportGoodsSheet)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGoodsInserts)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
