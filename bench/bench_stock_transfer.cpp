// Auditing a transfer bill of 1,000 lines with 2 x 2 colour/size rows each: the bill's audit
// (the conditional state change, both sides through P_UpdateCKStock, the reopened bill)
// against the raw statements that move the same stock: the bill's two reads, for every
// colour/size row and every line a refused-below-zero decrement out of the out-warehouse and
// an upsert into the in-warehouse, and the stamp. Between iterations, untimed, the stock goes
// back. Runs on the server named by TOVEX_TEST_SERVER (SQLite unless "postgres").

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/StockPostings.h"
#include "backoffice/stock/rules/move/StockTransferBill.h"
#include "platform/db/Connection.h"
#include "support/SetupChecks.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>

#include <memory>
#include <vector>

using namespace tvx;
using bench::check;
using bench::run;

namespace {

// LineCount also sets the highest SerialNo, and serials run from 1 without gaps, which
// RawTransfer::move needs when it turns a serial into a vector index. Since 1,000 lines share 400
// goods, G1 to G200 are on three lines each (G1 on 1, 401 and 801) and the others on two.
constexpr int LineCount = 1000;
constexpr int GoodsCount = 400;
const QString BillNo = QStringLiteral("TR-BIG");

struct Fixture {
    test::ScratchCatalog catalog{QStringLiteral("benchmove")};
    frame::LoginContext login;
};

// The book is built on the first call and kept in a function-local static, because the benchmark
// library may call a benchmark several times while it looks for an iteration count. Both
// benchmarks call this ahead of their timed loop, so the seeding is not measured, and both work on
// the same bill and stock.
Fixture &fixture()
{
    static std::unique_ptr<Fixture> f = [] {
        auto made = std::make_unique<Fixture>();
        made->login.CurrentUserName = QStringLiteral("Ann");
        made->login.OrgDptNo = QStringLiteral("1000");
        accountdb::registerProcedures();
        posting::registerStockPostings();
        db::Connection &db = made->catalog.connection();
        check(accountdb::createBookSchema(db));
        // The schema is made before this transaction opens; all the seed rows then go in under one
        // commit instead of one per insert.
        db::Transaction tx(db);
        check(db.execute(QStringLiteral("INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', 'W1', 'Main'), "
                                        "('W2', 'W2', 'Shop')")));
        check(db.execute(QStringLiteral("INSERT INTO CKMove (OrderNo, OrderDate, OutStoreNo, InStoreNo, CheckFlag) "
                                        "VALUES (:No, '2026-12-01', 'W1', 'W2', 0)"),
                         {{"No", BillNo}}));
        auto goods = db.prepare(QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES (:No, :Code, :Name)"));
        // The seed keeps both stock tables in step: 1,000 per goods here equals 2 x 2 colour/size
        // rows of 250 below. One transfer takes at most 3 x 4 = 12 of a goods, so the
        // out-warehouse never runs short. Nothing is seeded for W2.
        auto stock = db.prepare(QStringLiteral("INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('W1', :Goods, 1000)"));
        auto stockCS = db.prepare(QStringLiteral("INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) "
                                                 "VALUES ('W1', :Goods, :Color, :Size, 250)"));
        // The line quantity 4 is the sum of its four colour/size rows of 1. Keep the two equal
        // when changing either literal or the lists of colours and sizes.
        auto line = db.prepare(QStringLiteral("INSERT INTO CKMoveDetail (OrderNo, SerialNo, GoodsNo, Quantity) VALUES (:No, :Serial, :Goods, 4)"));
        auto row = db.prepare(QStringLiteral("INSERT INTO CKMoveDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) "
                                             "VALUES (:No, :Serial, :Color, :Size, 1)"));
        check(goods);
        check(stock);
        check(stockCS);
        check(line);
        check(row);
        const QStringList colors{QStringLiteral("C1"), QStringLiteral("C2")};
        const QStringList sizes{QStringLiteral("S1"), QStringLiteral("S2")};
        for (int g = 0; g < GoodsCount; ++g) {
            const QString no = QStringLiteral("G%1").arg(g);
            check(goods->execute(QList<QVariant>{no, no, no}));
            check(stock->execute(QList<QVariant>{no}));
            for (const QString &c : colors)
                for (const QString &s : sizes)
                    check(stockCS->execute(QList<QVariant>{no, c, s}));
        }
        for (int serial = 1; serial <= LineCount; ++serial) {
            // Values are bound by position, so the list must follow the order of the placeholders.
            // The remainder gives G1 for serial 1, G0 for serial 400 and G1 again for serial 401,
            // which stays within the goods inserted above.
            check(line->execute(QList<QVariant>{BillNo, serial, QStringLiteral("G%1").arg(serial % GoodsCount)}));
            for (const QString &c : colors)
                for (const QString &s : sizes)
                    check(row->execute(QList<QVariant>{BillNo, serial, c, s}));
        }
        check(tx.commit());
        return made;
    }();
    return *f;
}

void BM_TransferAudit(benchmark::State &state)
{
    Fixture &f = fixture();
    // Opened once and used for all iterations, so the timed part holds neither the construction of
    // the document nor this first open.
    bills::BillDocument bill(f.catalog.connection(), f.login, stock::StockTransferKind());
    const bills::PostingHooks postings = stock::StockTransferPostings();
    check(bill.open(BillNo));
    for (auto _ : state) {
        if (Status s = bills::AuditBill(bill, postings); !s) {
            state.SkipWithError(qPrintable(s.error()));
            break;
        }
        state.PauseTiming();
        // Brings the bill back to unaudited and the stock back to W1, which the next timed audit
        // starts from.
        check(bills::UnAuditBill(bill, postings));
        state.ResumeTiming();
    }
    // Each line counts as five items, itself and its four colour/size rows, so one iteration is
    // 5,000 items. BM_RawStatements uses the same factor, which keeps the two rates comparable.
    state.SetItemsProcessed(state.iterations() * LineCount * 5);
}

// The raw statements of the audit of the bill from `from` to `to`, in one transaction.
class RawTransfer {
public:
    explicit RawTransfer(db::Connection &db)
        : m_db(db), m_lines(db.database()), m_rows(db.database()), m_takeCS(db.database()), m_putCS(db.database()),
          m_take(db.database()), m_put(db.database()), m_stamp(db.database())
    {
        m_lines.prepare(QStringLiteral("SELECT SerialNo, GoodsNo, Quantity FROM CKMoveDetail WHERE OrderNo = ? ORDER BY SerialNo"));
        m_rows.prepare(QStringLiteral("SELECT SerialNo, ColorNo, SizeNo, Quantity FROM CKMoveDetailCS WHERE OrderNo = ? "
                                      "ORDER BY SerialNo, ColorNo, SizeNo"));
        // The quantity is bound twice, first for the subtraction and last for the guard. With 250
        // in stock and 1 to take the row matches; with 0 in stock, 0 - 1 fails the guard, no row
        // is changed, and move() sees that in the affected row count.
        m_takeCS.prepare(QStringLiteral("UPDATE CKCurrStoreCS SET Quantity = Quantity - ? WHERE StoreNo = ? AND GoodsNo = ? "
                                        "AND ColorNo = ? AND SizeNo = ? AND Quantity - ? >= 0"));
        // A first transfer into a warehouse inserts the row and later ones add to it. The column
        // qualified with the table name is the stored quantity, and excluded is the row that was
        // to be inserted.
        m_putCS.prepare(QStringLiteral("INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES (?, ?, ?, ?, ?) "
                                       "ON CONFLICT (StoreNo, GoodsNo, ColorNo, SizeNo) DO UPDATE SET Quantity = "
                                       "CKCurrStoreCS.Quantity + excluded.Quantity"));
        m_take.prepare(QStringLiteral("UPDATE CKCurrStore SET Quantity = Quantity - ? WHERE StoreNo = ? AND GoodsNo = ? "
                                      "AND Quantity - ? >= 0"));
        m_put.prepare(QStringLiteral("INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES (?, ?, ?) ON CONFLICT "
                                     "(StoreNo, GoodsNo) DO UPDATE SET Quantity = CKCurrStore.Quantity + excluded.Quantity"));
        m_stamp.prepare(QStringLiteral("UPDATE CKMove SET CheckFlag = ? WHERE OrderNo = ?"));
    }

    bool move(const QString &from, const QString &to, int checkFlag)
    {
        db::Transaction tx(m_db);
        // The stamp goes first, and the chain stops at the first statement that fails. From here
        // on ok guards each step, so after a failure nothing more is written and the commit is not
        // reached.
        bool ok = run(m_stamp, {checkFlag, BillNo}) && run(m_lines, {BillNo}) && run(m_rows, {BillNo});
        std::vector<std::pair<QString, double>> byLine;
        while (ok && m_lines.next())
            byLine.emplace_back(m_lines.value(1).toString(), 0.0);
        while (ok && m_rows.next()) {
            // Lines were read in serial order, so serial 1 sits at index 0 and serial 1000 at
            // index 999. The reference stays valid because the vector no longer grows. The sum
            // collected here, 1 + 1 + 1 + 1 = 4, is what the goods stock moves by below.
            auto &[goodsNo, sum] = byLine[std::size_t(m_rows.value(0).toInt() - 1)];
            const double q = m_rows.value(3).toDouble();
            sum += q;
            ok = run(m_takeCS, {q, from, goodsNo, m_rows.value(1), m_rows.value(2), q}) && m_takeCS.numRowsAffected() == 1
                && run(m_putCS, {to, goodsNo, m_rows.value(1), m_rows.value(2), q});
        }
        // Goods stock moves once per line, not once per goods: G1 gets three updates of 4 rather
        // than one of 12.
        for (const auto &[goodsNo, q] : byLine)
            ok = ok && run(m_take, {q, from, goodsNo, q}) && m_take.numRowsAffected() == 1 && run(m_put, {to, goodsNo, q});
        return ok && tx.commit();
    }

private:
    db::Connection &m_db;
    QSqlQuery m_lines, m_rows, m_takeCS, m_putCS, m_take, m_put, m_stamp;
};

void BM_RawStatements(benchmark::State &state)
{
    RawTransfer raw(fixture().catalog.connection());
    for (auto _ : state) {
        if (!raw.move(QStringLiteral("W1"), QStringLiteral("W2"), 1)) {
            state.SkipWithError("raw transfer failed");
            break;
        }
        state.PauseTiming();
        // The reverse move takes out exactly what the timed one put in, so the guard in the
        // decrement is met even where W2 drops to 0. The result is kept so that timing resumes
        // before the loop is left or goes on.
        const bool back = raw.move(QStringLiteral("W2"), QStringLiteral("W1"), 0);
        state.ResumeTiming();
        if (!back) {
            state.SkipWithError("raw transfer back failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * LineCount * 5);
}

// Wall-clock time is used because work done in a database server process would not show in this
// process's CPU time.
BENCHMARK(BM_RawStatements)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_TransferAudit)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
