// A client list of 100,000 rows in a data grid, offscreen: how long the grid takes to show
// its first screen, to follow an edit with its footer sums, and to re-sort on a title click.
// The first screen should cost about the same for 100 rows as for 100,000 (the cells are
// read when painted); footer sums cost one pass over the rows per change.

#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"
#include "support/RunBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>

using namespace tvx;

namespace {

// Builds one data set of made-up clients and times a DataGrid bound to it in three situations.
// clients() fills the rows ahead of each timed loop and showFooters() sets the same three footers,
// so the benchmarks differ only in what they do to the grid. Each pass ends in grab(), which
// renders the widget to a pixmap at once, with no event loop and no visible window. The data set
// is declared before the grid and so outlives it.
db::FieldInfo field(const QString &name, QMetaType::Type type)
{
    db::FieldInfo f;
    f.name = name;
    f.type = type;
    return f;
}

db::DataSet clients(int rows)
{
    db::DataSet ds({field(QStringLiteral("ClientNo"), QMetaType::Int), field(QStringLiteral("ClientCode"), QMetaType::QString),
                    field(QStringLiteral("ClientName"), QMetaType::QString), field(QStringLiteral("LinkMan"), QMetaType::QString),
                    field(QStringLiteral("Telephone"), QMetaType::QString), field(QStringLiteral("Address"), QMetaType::QString),
                    field(QStringLiteral("AreaName"), QMetaType::QString), field(QStringLiteral("CreditAmount"), QMetaType::Double),
                    field(QStringLiteral("Balance"), QMetaType::Double), field(QStringLiteral("CreateDate"), QMetaType::QDate)});
    ds.reserveRows(rows);
    // The modulos set how often values repeat: row 1234 gets code K001234, Area 34, credit 34000,
    // balance 237 * 12.25 = 2903.25 and the date 2023-05-19.
    for (int i = 0; i < rows; ++i)
        ds.appendLoadedRow({i, QStringLiteral("K%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Client number %1").arg(i),
                            QStringLiteral("Contact %1").arg(i % 977), QStringLiteral("0571-%1").arg(80000000 + i),
                            QStringLiteral("%1 West Lake Road").arg(i % 3000), QStringLiteral("Area %1").arg(i % 40),
                            (i % 50) * 1000.0, (i % 997) * 12.25, QDate(2020, 1, 1).addDays(i % 1500)});
    return ds;
}

void showFooters(grid::DataGrid &grid)
{
    grid.setFooter(QStringLiteral("ClientCode"), grid::FooterKind::Text, QStringLiteral("Total"));
    grid.setFooter(QStringLiteral("CreditAmount"), grid::FooterKind::Sum);
    grid.setFooter(QStringLiteral("Balance"), grid::FooterKind::Sum);
}

void BM_FirstScreen(benchmark::State &state)
{
    db::DataSet ds = clients(int(state.range(0)));
    for (auto _ : state) {
        grid::DataGrid grid;
        grid.resize(1000, 700);
        grid.setFrozenColumns(2);
        showFooters(grid);
        grid.setDataSet(&ds);
        benchmark::DoNotOptimize(grid.grab());
        // Detaches the rows before the grid is destroyed at the end of the pass; both steps are
        // inside the measured time.
        grid.setDataSet(nullptr);
    }
}
BENCHMARK(BM_FirstScreen)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EditWithFooterSums(benchmark::State &state)
{
    db::DataSet ds = clients(100000);
    grid::DataGrid grid;
    grid.resize(1000, 700);
    showFooters(grid);
    grid.setDataSet(&ds);
    // Renders once outside the loop, so that the first pass does not also pay for the first
    // screen.
    grid.grab();
    double balance = 0;
    for (auto _ : state) {
        balance += 1;
        // Balance is field 8 of clients(), counted from 0. The growing value makes each pass a
        // real change: 122.5 becomes 1, then 2.
        grid.model()->setData(grid.model()->index(10, 8), balance);
        benchmark::DoNotOptimize(grid.grab());
    }
}
BENCHMARK(BM_EditWithFooterSums)->Unit(benchmark::kMillisecond);

void BM_SortByTitle(benchmark::State &state)
{
    db::DataSet ds = clients(100000);
    grid::DataGrid grid;
    grid.resize(1000, 700);
    showFooters(grid);
    grid.setDataSet(&ds);
    bool descending = false;
    for (auto _ : state) {
        // Each of the 40 areas holds 2,500 rows, and flipping the order of Balance inside them
        // gives every pass rows to move.
        ds.sort({{QStringLiteral("AreaName")},
                 {QStringLiteral("Balance"), descending ? Qt::DescendingOrder : Qt::AscendingOrder}});
        descending = !descending;
        benchmark::DoNotOptimize(grid.grab());
    }
}
BENCHMARK(BM_SortByTitle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to precede QApplication, which loads the platform plugin in its constructor.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return tvx::runBenchmarks(argc, argv);
}
