// Saving the lines of a bill: ExecInsertRows against a hand-written prepared INSERT loop on
// the same connection, both in one transaction, with the same rows and values. Runs on the
// server named by TOVEX_TEST_SERVER (SQLite unless "postgres"). items_per_second is rows
// written per second; the ratio of the two is the cost of the generic routine.

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/SqlText.h"
#include "shared/routines/RowWriting.h"
#include "support/RawInserts.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace tvx;

namespace {

constexpr int linesPerBill = 1000;

const QString linesDdl = QStringLiteral(
    "CREATE TABLE JHOrderDetail (BillNo VARCHAR(20) NOT NULL, Serial INTEGER NOT NULL, GoodsNo VARCHAR(20), "
    "ColorNo VARCHAR(20), SizeNo VARCHAR(20), StoreNo VARCHAR(20), Quantity DECIMAL(18,3), Price DECIMAL(18,4), "
    "Amount DECIMAL(18,4), Discount DECIMAL(18,4), Memo VARCHAR(200), PRIMARY KEY (BillNo, Serial))");

db::FieldInfo field(const char *name, QMetaType::Type type)
{
    db::FieldInfo f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    return f;
}

// The lines as the bill window holds them, with a looked-up goods name the table lacks.
db::DataSet billLines()
{
    db::DataSet rows({field("BillNo", QMetaType::QString), field("Serial", QMetaType::Int),
                      field("GoodsNo", QMetaType::QString), field("GoodsName", QMetaType::QString),
                      field("ColorNo", QMetaType::QString), field("SizeNo", QMetaType::QString),
                      field("StoreNo", QMetaType::QString), field("Quantity", QMetaType::Double),
                      field("Price", QMetaType::Double), field("Amount", QMetaType::Double),
                      field("Discount", QMetaType::Double), field("Memo", QMetaType::QString)});
    rows.reserveRows(linesPerBill);
    for (int i = 1; i <= linesPerBill; ++i) {
        const double quantity = 1 + i % 7;
        const double price = 19.9 + i % 13;
        rows.appendLoadedRow({QStringLiteral("PO20260001"), i, QStringLiteral("G%1").arg(i % 400, 5, 10, QLatin1Char('0')),
                              QStringLiteral("Goods %1").arg(i), QStringLiteral("C%1").arg(i % 9),
                              QStringLiteral("S%1").arg(i % 6), QStringLiteral("01"), quantity, price, quantity * price,
                              1.0, i % 5 == 0 ? QVariant() : QVariant(QStringLiteral("line %1").arg(i))});
    }
    return rows;
}

struct Fixture {
    test::ScratchCatalog catalog{QStringLiteral("bench")};
    db::DataSet rows = billLines();
    QString insert;
};

Fixture &fixture()
{
    static std::unique_ptr<Fixture> f = [] {
        auto made = std::make_unique<Fixture>();
        db::Connection &db = made->catalog.connection();
        if (auto s = db.executeScript(db.dialect().translateDdl(linesDdl)); !s)
            qFatal("%s", qPrintable(s.error()));
        auto sql = frame::BuildInsertSQL(db, QStringLiteral("JHOrderDetail"), made->rows);
        if (!sql)
            qFatal("%s", qPrintable(sql.error()));
        made->insert = *sql;
        return made;
    }();
    return *f;
}

void emptyTable(benchmark::State &state, db::Connection &db)
{
    state.PauseTiming();
    if (!db.execute(QStringLiteral("DELETE FROM JHOrderDetail")))
        state.SkipWithError("could not empty the table");
    state.ResumeTiming();
}

void BM_ExecInsertRows(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.catalog.connection();
    for (auto _ : state) {
        emptyTable(state, db);
        if (auto s = frame::ExecInsertRows(db, f.insert, f.rows); !s) {
            state.SkipWithError(qPrintable(s.error()));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * linesPerBill);
}

// The same statement prepared once and run per row with the values bound straight from the
// data set's columns.
void BM_RawPreparedLoop(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.catalog.connection();
    const db::PositionalStatement st = db::toPositional(f.insert);
    for (auto _ : state) {
        emptyTable(state, db);
        if (Status inserted = bench::InsertRowsRaw(db, st, f.rows); !inserted) {
            state.SkipWithError(qPrintable(inserted.error()));
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * linesPerBill);
}

BENCHMARK(BM_RawPreparedLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ExecInsertRows)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
