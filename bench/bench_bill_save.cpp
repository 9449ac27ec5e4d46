// Saving and opening a purchase stock bill of 1,000 lines with 5 x 8 colour/size rows each:
// the bill document's save and open against prepared INSERTs and plain SELECTs of the same
// rows on the same connection, and the bill opened in its window, offscreen, until its lines
// are painted (argument 1: then spread across sizes, until the colour/size rows are painted)
// against the same SELECTs. Runs on the server named by TOVEX_TEST_SERVER (SQLite unless
// "postgres"); the ratio of each pair is the cost of the document or window code.

#include "accountdb/Procedures.h"
#include "backoffice/bills/forms/colorsize/ColorSizeLineEntry.h"
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "support/BookSession.h"
#include "support/FirstPaint.h"
#include "support/GoodsBillFixture.h"
#include "support/GoodsBillWindow.h"
#include "support/MessageRecorder.h"
#include "support/BenchRows.h"
#include "support/RunBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <memory>

using namespace tvx;

namespace {

// One bill is 1,000 lines and 1,000 x 5 x 8 colour/size rows. The benchmarks report LineCount * (1
// + Colors * Sizes) = 41,000 items per round, which leaves out the single header row.
constexpr int LineCount = 1000;
constexpr int Colors = 5;
constexpr int Sizes = 8;

namespace gb = test::goodsbill;

struct Fixture {
    test::GoodsBillBook book{QStringLiteral("benchbill")};
    // Refers into book, so book has to be declared first. The draft comes after both and is
    // destroyed before the book whose connection it was given.
    frame::LoginContext &login = book.login;
    std::unique_ptr<bills::BillDocument> draft;  // the new bill, filled, as the window holds it
    // The number of the one bill that removeSaved spares; the open benchmarks and the window read
    // it.
    QString storedNo;
};

Fixture &fixture()
{
    // Runs once, on the first call, and ends the program on any failure, so the benchmarks can
    // take the draft and the stored bill for granted.
    static std::unique_ptr<Fixture> f = [] {
        auto made = std::make_unique<Fixture>();
        db::Connection &db = made->book.db();
        if (!made->book.made())
            qFatal("%s", qPrintable(made->book.made().error()));
        made->login.CurrentUserName = QStringLiteral("bench");
        made->draft = std::make_unique<bills::BillDocument>(db, made->login, gb::Kind());
        if (Status s = made->draft->startNew(); !s)
            qFatal("%s", qPrintable(s.error()));
        const QString no = made->draft->orderNo();
        db::DataSet &lines = made->draft->lines;
        db::DataSet &cs = made->draft->colorSizes;
        lines.reserveRows(LineCount);
        cs.reserveRows(LineCount * Colors * Sizes);
        for (int serial = 1; serial <= LineCount; ++serial) {
            // Prices run through 13 values: serial 14 gives 19.9 + 1 = 20.9, and its amount is 40
            // x 20.9 = 836.
            const double price = 19.9 + serial % 13;
            lines.appendLoadedRow(bench::rowOf(lines, {{"OrderNo", no}, {"SerialNo", serial}, {"GoodsNo", gb::ColorSizeGoods},
                                                {"Quantity", Colors * Sizes}, {"Price", price},
                                                {"Amount", Colors * Sizes * price},
                                                {"Memo", QStringLiteral("line %1").arg(serial)}}));
            // Forty rows of quantity 1 per line, C1 to C5 by S1 to S8, add up to the quantity of
            // 40 on the line above. Changing one side means changing the other.
            for (int c = 1; c <= Colors; ++c)
                for (int s = 1; s <= Sizes; ++s)
                    cs.appendLoadedRow(bench::rowOf(cs, {{"OrderNo", no}, {"SerialNo", serial}, {"ColorNo", QStringLiteral("C%1").arg(c)},
                                                  {"SizeNo", QStringLiteral("S%1").arg(s)}, {"Quantity", 1}}));
        }
        // One stored bill for the open benchmarks.
        bills::BillDocument stored(db, made->login, gb::Kind());
        // The stored bill is saved from copies, so the draft itself stays unsaved and can serve as
        // the source for each later save round.
        stored.header = made->draft->header;
        stored.lines = made->draft->lines;
        stored.colorSizes = made->draft->colorSizes;
        if (Status s = stored.save(); !s)
            qFatal("%s", qPrintable(s.error()));
        // Read back from the document after the save, not taken from the draft's number, so it is
        // the number the stored bill really carries.
        made->storedNo = stored.orderNo();
        // The window reads through the data module as the operator's windows do, and logs
        // its opening through the book's procedures.
        accountdb::registerProcedures();
        // The window gets a connection of its own, apart from the one the document benchmarks use.
        // main takes it back at the end.
        frame::DMFM().setConnection(made->book.catalog().newConnection());
        test::logInAs(QStringLiteral("001"), QStringLiteral("system"), QStringLiteral("Administrator"));
        frame::context().DefaultStoreNo = gb::Warehouse;
        return made;
    }();
    return *f;
}

void removeSaved(benchmark::State &state, db::Connection &db, const QString &keep)
{
    // Colour/size rows and lines go before the header they belong to. Emptying down to the one
    // kept bill makes every round write into tables of the same size.
    for (const QString &table : {gb::CsTable, gb::LinesTable, gb::HeaderTable}) {
        if (!db.execute(QStringLiteral("DELETE FROM %1 WHERE OrderNo <> :k").arg(table), {{"k", keep}}))
            state.SkipWithError("could not empty the tables");
    }
}

void BM_SaveNewBill(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.book.db();
    for (auto _ : state) {
        state.PauseTiming();
        removeSaved(state, db, f.storedNo);
        bills::BillDocument bill(db, f.login, gb::Kind());
        // The bill is filled by copying the draft while the clock is stopped, so the timed part is
        // save() alone.
        bill.header = f.draft->header;
        bill.lines = f.draft->lines;
        bill.colorSizes = f.draft->colorSizes;
        state.ResumeTiming();
        if (Status s = bill.save(); !s) {
            state.SkipWithError(qPrintable(s.error()));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * LineCount * (1 + Colors * Sizes));
}

// One prepared statement over the table's columns that the data set holds, as the save
// writes them, run once per row.
Status rawInsert(db::Connection &db, const QString &table, const db::DataSet &rows, const QString &orderNo)
{
    // The condition is false for every row, so this fetches no data and yields just the table's
    // column names.
    QSqlQuery probe(db.database());
    if (!probe.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)))
        return Status::failure(QStringLiteral("probe failed"));
    QStringList columns;
    QList<int> sources;
    const QSqlRecord record = probe.record();
    for (int c = 0; c < record.count(); ++c) {
        // A column the data set does not hold is left out of the INSERT, and the database fills in
        // its default. columns and sources grow together, so position c means the same column in
        // both.
        const int source = rows.fieldIndex(record.fieldName(c));
        if (source >= 0) {
            columns << record.fieldName(c);
            sources << source;
        }
    }
    // The rows come from the draft, but the order number is replaced by the caller's. If the data
    // set had no such field this would be -1, which sources cannot contain, and nothing would be
    // replaced.
    const int orderNoSource = rows.fieldIndex(QStringLiteral("OrderNo"));
    QSqlQuery q(db.database());
    // One question mark per column: three columns give "?, ?, ?".
    const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")), marks)))
        return Status::failure(QStringLiteral("prepare failed"));
    // The statement is prepared once and only bound and run here. A data set without rows leaves
    // the table untouched and still returns success.
    for (int row = 0; row < rows.rowCount(); ++row) {
        for (int c = 0; c < sources.size(); ++c)
            q.bindValue(c, sources[c] == orderNoSource ? QVariant(orderNo) : rows.valueAt(row, sources[c]));
        if (!q.exec())
            return Status::failure(QStringLiteral("insert failed: ") + q.lastError().text());
    }
    return {};
}

// The same rows through statements written for the three tables, one transaction.
void BM_RawPreparedInserts(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.book.db();
    // Gives RAW1, RAW2 and so on. The count starts over when the library calls the function again,
    // which does not clash because removeSaved has deleted the earlier RAW bills by then.
    int bill = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeSaved(state, db, f.storedNo);
        const QString no = QStringLiteral("RAW%1").arg(++bill);
        state.ResumeTiming();
        // Opened after the clock is running, so beginning and committing are timed with the
        // inserts. rawInsert works on the same connection and so inside this transaction.
        db::Transaction tx(db);
        Status s = rawInsert(db, gb::HeaderTable, f.draft->header, no);
        // Each step runs when the one before it succeeded, so s ends up holding the first error,
        // and a commit follows three complete inserts.
        if (s)
            s = rawInsert(db, gb::LinesTable, f.draft->lines, no);
        if (s)
            s = rawInsert(db, gb::CsTable, f.draft->colorSizes, no);
        if (s)
            s = tx.commit();
        if (!s) {
            state.SkipWithError(qPrintable(s.error()));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * LineCount * (1 + Colors * Sizes));
}

void BM_OpenBill(benchmark::State &state)
{
    Fixture &f = fixture();
    // Made once outside the loop; the rounds reopen the same bill in the same document and time
    // open() alone.
    bills::BillDocument bill(f.book.db(), f.login, gb::Kind());
    for (auto _ : state) {
        if (Status s = bill.open(f.storedNo); !s) {
            state.SkipWithError(qPrintable(s.error()));
            break;
        }
        benchmark::DoNotOptimize(bill.colorSizes.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * LineCount * (1 + Colors * Sizes));
}

// Every value of the bill's rows read by the same dictionary statements, run as plain
// prepared queries.
void BM_RawSelects(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.book.db();
    const bills::BillKind kind = gb::Kind();
    // The statements are looked up and completed before the loop, so the dictionary reads are not
    // part of the raw figure.
    QStringList statements;
    for (const QString &key : {kind.headerKey, kind.linesKey, kind.csKey}) {
        auto sql = frame::GetModuleSQL(db, key);
        // A failed lookup is carried on as a failed result, so one check below covers both steps.
        auto filled = sql ? frame::FillSqlCondition(*sql, QStringLiteral("a.OrderNo = ?")) : Result<QString>::failure(sql.error());
        if (!filled) {
            state.SkipWithError(qPrintable(filled.error()));
            return;
        }
        statements << *filled;
    }
    for (auto _ : state) {
        qint64 values = 0;
        for (const QString &sql : statements) {
            QSqlQuery q(db.database());
            // Lets Qt drop each row once it has been passed instead of caching the result. It has
            // to be set before the query is prepared.
            q.setForwardOnly(true);
            q.prepare(sql);
            q.bindValue(0, f.storedNo);
            if (!q.exec()) {
                state.SkipWithError("select failed");
                return;
            }
            const int columns = q.record().count();
            while (q.next())
                for (int c = 0; c < columns; ++c)
                    values += q.value(c).isValid();
        }
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations() * LineCount * (1 + Colors * Sizes));
}

// Runs the event loop until `grid` paints after `act`.
template <typename Act>
void paintAfter(grid::DataGrid &grid, Act act)
{
    // The watch is in place before act runs, so a paint that act itself causes is counted too. act
    // has to lead to a paint of this grid, since the loop below ends on nothing else.
    FirstPaint painted(grid.view()->viewport());
    act();
    while (!painted.painted())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The drill-down of a bill number: a new window opens on the stored bill and is shown.
void BM_OpenBillWindow(benchmark::State &state)
{
    Fixture &f = fixture();
    const bool sizesAcross = state.range(0) == 1;
    test::MessageRecorder messages;  // a failure is told here, not in a box that waits for a click
    qsizetype shownRows = 0;
    for (auto _ : state) {
        // Starts before the window is built, so its construction counts. The window is destroyed
        // at the end of the round, after the time has been handed over, and that does not count.
        QElapsedTimer timer;
        timer.start();
        // Tells the window which bill to open, so it has to be set before the window is made.
        frame::context().OpenBillNo = f.storedNo;
        test::TfrmTestGoodsBill window;
        window.resize(1000, 700);
        paintAfter(*window.dbgDetail(), [&window] { window.show(); });
        // With argument 1 the bill is first painted by lines and then once more across sizes, so
        // that time contains the whole of the first case.
        if (sizesAcross)
            paintAfter(*window.dbgDetail(), [&window] { window.colorSizes().mnuSizeHorizontal()->trigger(); });
        // The library wants seconds: 250,000,000 ns are passed as 0.25.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        const db::DataSet *shown = window.dbgDetail()->dataSet();
        const db::DataSet *expected = sizesAcross ? &window.colorSizes().dtsDetailShow() : &window.bill().lines;
        // Looked at before the comparison below, because a recorded message says why the window
        // failed to show the bill.
        if (!messages.messages.isEmpty()) {
            state.SkipWithError(qPrintable(messages.lastText()));
            return;
        }
        // Guards against timing the wrong thing: the number shown, the data set behind the grid
        // and all 40,000 colour/size rows must be those of the stored bill.
        if (window.dbOrderNo()->text() != f.storedNo || shown != expected
            || window.bill().colorSizes.rowCount() != LineCount * Colors * Sizes) {
            state.SkipWithError("the window does not show the bill");
            return;
        }
        shownRows = shown->rowCount();
    }
    state.counters["rows"] = double(shownRows);
    state.SetItemsProcessed(state.iterations() * LineCount * (1 + Colors * Sizes));
}

BENCHMARK(BM_RawPreparedInserts)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SaveNewBill)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RawSelects)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_OpenBill)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
// Manual time makes the library use what SetIterationTime reported, which keeps the checks after
// each paint out of the figure.
BENCHMARK(BM_OpenBillWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this has to come first. A
    // value already set in the environment is kept, which allows a run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int exitCode = tvx::runBenchmarks(argc, argv);
    // The data module gives up the window's connection while the application object still exists,
    // and the exit code is held back until that is done.
    tvx::frame::DMFM().takeConnection();
    return exitCode;
}
