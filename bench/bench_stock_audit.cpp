// Auditing stock bills. The audit of one bill of 1,000 lines with 5 x 8 colour/size rows
// each (P_UpdateCKStock through the procedure registry) against the raw statements it needs:
// the bill's two reads and one upsert per colour/size row and per line, prepared once. And
// 1 against 8 auditors on their own connections posting bills over shared goods (PostgreSQL;
// on SQLite writers queue on one lock), followed by the check that no posting was lost.
// Runs on the server named by TOVEX_TEST_SERVER (SQLite unless "postgres").

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/posting/StockPostings.h"
#include "platform/db/Connection.h"
#include "support/BenchRows.h"
#include "support/SetupChecks.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

using namespace tvx;
using bench::check;
using bench::run;

namespace {

constexpr int LineCount = 1000;
constexpr int Colors = 5;
constexpr int Sizes = 8;
constexpr int GoodsCount = 400;
constexpr int Auditors = 8;
constexpr int SharedBillLines = 20;

// A stock bill of `lines` lines whose goods are picked by `goodsOf`, each line 5 x 8 rows of 1.
template <typename GoodsOf>
void seedBill(db::Connection &db, const QString &orderNo, const QString &storeNo, int lines, GoodsOf goodsOf)
{
    check(db.execute(QStringLiteral("INSERT INTO CKOtherInOut (OrderNo, StoreNo) VALUES (:No, :Store)"),
                     {{"No", orderNo}, {"Store", storeNo}}));
    auto line = db.prepare(QStringLiteral(
        "INSERT INTO CKOtherInOutDetail (OrderNo, SerialNo, GoodsNo, Quantity) VALUES (:No, :Serial, :Goods, :Q)"));
    auto row = db.prepare(QStringLiteral("INSERT INTO CKOtherInOutDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) "
                                         "VALUES (:No, :Serial, :Color, :Size, 1)"));
    check(line);
    check(row);
    for (int serial = 1; serial <= lines; ++serial) {
        check(line->execute(QList<QVariant>{orderNo, serial, QStringLiteral("G%1").arg(goodsOf(serial)), Colors * Sizes}));
        for (int c = 1; c <= Colors; ++c)
            for (int s = 1; s <= Sizes; ++s)
                check(row->execute(QList<QVariant>{orderNo, serial, QStringLiteral("C%1").arg(c), QStringLiteral("S%1").arg(s)}));
    }
}

struct Fixture {
    test::ScratchCatalog catalog{QStringLiteral("benchstock")};
    std::atomic<qint64> sharedAudits{0}; // committed audits of the shared-goods bills
};

Fixture &fixture()
{
    static std::unique_ptr<Fixture> f = [] {
        auto made = std::make_unique<Fixture>();
        accountdb::registerProcedures();
        posting::registerStockPostings();
        db::Connection &db = made->catalog.connection();
        check(accountdb::createBookSchema(db));
        db::Transaction tx(db);
        check(db.execute(QStringLiteral("INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', 'W1', 'Main'), "
                                        "('W2', 'W2', 'Shared')")));
        for (int g = 0; g < GoodsCount; ++g)
            check(db.execute(QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES (:G, :G, :G)"),
                             {{"G", QStringLiteral("G%1").arg(g)}}));
        seedBill(db, QStringLiteral("BIG"), QStringLiteral("W1"), LineCount, [](int serial) { return serial % GoodsCount; });
        // Each auditor's bill takes 20 goods of the first 100 into W2, overlapping the others'.
        for (int a = 0; a < Auditors; ++a)
            seedBill(db, QStringLiteral("SHARED%1").arg(a), QStringLiteral("W2"), SharedBillLines,
                     [a](int serial) { return (a * 7 + serial * 13) % 100; });
        check(tx.commit());
        return made;
    }();
    return *f;
}

Status audit(db::Connection &db, const QString &orderNo)
{
    db::Transaction tx(db);
    if (Status s = posting::updateCKStock(db, {orderNo, QStringLiteral("CKOtherInOut"), 0, 0, 4, 4, {}}, true); !s)
        return s;
    return tx.commit();
}

void BM_AuditBill(benchmark::State &state)
{
    db::Connection &db = fixture().catalog.connection();
    for (auto _ : state)
        if (Status s = audit(db, QStringLiteral("BIG")); !s) {
            state.SkipWithError(qPrintable(s.error()));
            break;
        }
    state.SetItemsProcessed(state.iterations() * LineCount * (1 + Colors * Sizes));
}

// The statements of that audit written out: read the lines and rows, upsert each.
void BM_RawStatements(benchmark::State &state)
{
    db::Connection &db = fixture().catalog.connection();
    QSqlQuery lines(db.database()), rows(db.database()), cs(db.database()), goods(db.database());
    lines.prepare(QStringLiteral("SELECT SerialNo, GoodsNo, Quantity FROM CKOtherInOutDetail WHERE OrderNo = ? ORDER BY SerialNo"));
    rows.prepare(QStringLiteral("SELECT SerialNo, ColorNo, SizeNo, Quantity FROM CKOtherInOutDetailCS WHERE OrderNo = ? "
                                "ORDER BY SerialNo, ColorNo, SizeNo"));
    cs.prepare(QStringLiteral("INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES (?, ?, ?, ?, ?) "
                              "ON CONFLICT (StoreNo, GoodsNo, ColorNo, SizeNo) DO UPDATE SET Quantity = "
                              "CKCurrStoreCS.Quantity + excluded.Quantity"));
    goods.prepare(QStringLiteral("INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES (?, ?, ?) ON CONFLICT "
                                 "(StoreNo, GoodsNo) DO UPDATE SET Quantity = CKCurrStore.Quantity + excluded.Quantity"));
    const QString no = QStringLiteral("BIG");
    for (auto _ : state) {
        db::Transaction tx(db);
        bool ok = bench::runBound(lines, {no}) && bench::runBound(rows, {no});
        std::vector<std::pair<QString, double>> byLine;
        while (ok && lines.next())
            byLine.emplace_back(lines.value(1).toString(), 0.0);
        std::size_t index = 0;
        int serial = 0;
        while (ok && rows.next()) {
            if (rows.value(0).toInt() != serial) {
                serial = rows.value(0).toInt();
                index = std::size_t(serial - 1);
            }
            const double q = rows.value(3).toDouble();
            byLine[index].second += q;
            ok = bench::runBound(cs, {QStringLiteral("W1"), byLine[index].first, rows.value(1), rows.value(2), q});
        }
        for (const auto &[goodsNo, q] : byLine)
            ok = ok && bench::runBound(goods, {QStringLiteral("W1"), goodsNo, q});
        if (!ok || !tx.commit()) {
            state.SkipWithError("raw audit failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * LineCount * (1 + Colors * Sizes));
}

// Each thread audits its own bill over and over on its own connection.
void BM_AuditorsOverSharedGoods(benchmark::State &state)
{
    Fixture &f = fixture();
    std::unique_ptr<db::Connection> db;
    {
        static std::mutex opening;
        std::lock_guard lock(opening);
        db = f.catalog.newConnection();
    }
    const QString no = QStringLiteral("SHARED%1").arg(state.thread_index());
    for (auto _ : state) {
        if (Status s = audit(*db, no); !s) {
            state.SkipWithError(qPrintable(s.error()));
            break;
        }
        ++f.sharedAudits;
    }
    state.counters["bills"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// After the auditors: every committed audit of a shared bill is in W2's stock, and each
// goods' stock there is the sum of its colour/size stock. Reports the quantity missing.
void BM_NoLostUpdates(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.catalog.connection();
    double lost = 0;
    int drifting = 0;
    for (auto _ : state) {
        const auto stock = db.scalar(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM CKCurrStore WHERE StoreNo = 'W2'"));
        const auto drift = db.scalar(QStringLiteral(
            "SELECT COUNT(*) FROM CKCurrStore s WHERE s.StoreNo = 'W2' AND s.Quantity <> (SELECT SUM(c.Quantity) "
            "FROM CKCurrStoreCS c WHERE c.StoreNo = s.StoreNo AND c.GoodsNo = s.GoodsNo)"));
        if (!stock || !drift) {
            state.SkipWithError("check failed");
            return;
        }
        lost = double(f.sharedAudits) * SharedBillLines * Colors * Sizes - stock->toDouble();
        drifting = drift->toInt();
    }
    state.counters["audits"] = double(f.sharedAudits);
    state.counters["lost"] = lost;
    state.counters["drifting"] = drifting;
    if (lost != 0 || drifting != 0)
        state.SkipWithError("postings were lost");
}

BENCHMARK(BM_RawStatements)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_AuditBill)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_AuditorsOverSharedGoods)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->Threads(1)->Threads(Auditors);
BENCHMARK(BM_NoLostUpdates)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
