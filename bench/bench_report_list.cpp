// The other-expense list over 1,000,000 bill lines of the server's month, offscreen: the time
// until its grid paints the first rows, and until the whole result and its footer totals are
// there, against the bare SELECT of the same text on the same data with LIMIT 100 and read
// whole, through the database layer. Memory: how far the process's peak resident size rose
// while the list opened, against the raw size of the result (text bytes plus 8 per number or
// date). Runs on the server named by TOVEX_TEST_SERVER (SQLite unless "postgres").

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/reports/forms/ReportWindows.h"
#include "backoffice/reports/forms/TfrmRootReport.h"
#include "backoffice/reports/rules/QueryWhere.h"
#include "backoffice/reports/rules/TimePresets.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "support/RunBenchmarks.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTableView>

#include <sys/resource.h>

#include <memory>

using namespace tvx;

namespace {

// Three benchmarks share one scratch book, which is filled on first use and kept until the process
// exits. The two raw reads run the SQL and parameters that openingQuery assembles, with or without
// a row limit, while the third opens the real window through the module registry and drives the
// event loop until its grid paints. All three report their own times, so filling the book and
// counting bytes stay outside the figures. main has to release the window side's connection before
// it returns.
constexpr int billCount = 100000;
constexpr int linesPerBill = 10;
constexpr int lineCount = billCount * linesPerBill;

const QString Fill = QStringLiteral(
    "INSERT INTO CWExpense (OrderNo, OrderDate, RePayName, DepartmentName, EmployeeName, Operator, CheckFlag, Amount) "
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
    "SELECT 'XF' || CAST(1000000 + i AS VARCHAR(10)), CURRENT_DATE, 'Account ' || CAST(i % 7 AS VARCHAR(4)), "
    "'Department ' || CAST(i % 13 AS VARCHAR(4)), 'Employee ' || CAST(i % 97 AS VARCHAR(4)), 'Administrator', 1, "
    "%2 * 2.5 FROM n;"
    "INSERT INTO CWExpenseDetail (OrderNo, SerialNo, ExpenseNo, ExpenseCode, ExpenseName, Amount, Memo) "
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %3) "
    "SELECT 'XF' || CAST(1000001 + i / %2 AS VARCHAR(10)), i % %2 + 1, 'E' || CAST(i % 50 AS VARCHAR(4)), "
    "'E' || CAST(i % 50 AS VARCHAR(4)), 'Expense item ' || CAST(i % 50 AS VARCHAR(4)), 2.5, '' FROM n");

// The static initialiser runs once, on the first call, and any failure ends the process, so no
// benchmark measures a half-filled book.
test::ScratchCatalog &catalog()
{
    static std::unique_ptr<test::ScratchCatalog> book = [] {
        accountdb::registerProcedures();
        auto c = std::make_unique<test::ScratchCatalog>(QStringLiteral("benchqry"));
        db::Connection &db = c->connection();
        if (auto s = accountdb::createBookSchema(db); !s)
            qFatal("%s", qPrintable(s.error()));
        // The last argument is lineCount - 1 because the recursion for the lines starts at 0.
        if (auto s = db.executeScript(Fill.arg(billCount).arg(linesPerBill).arg(lineCount - 1)); !s)
            qFatal("%s", qPrintable(s.error()));
        // The window works on this second connection, while the raw reads use the catalogue's own.
        frame::DMFM().setConnection(c->newConnection());
        // No login takes place here, so the user the window runs under is entered by hand.
        frame::LoginContext &login = frame::context();
        login.CurrentUserNo = QStringLiteral("001");
        login.CurrentUserCode = QStringLiteral("system");
        login.CurrentUserName = QStringLiteral("Administrator");
        login.OrgDptNo = QStringLiteral("1000");
        reports::registerReportWindows();
        return c;
    }();
    return *book;
}

// The list's SQL with the condition it opens on: the server's month.
struct OpeningQuery {
    QString sql;
    db::Params params;
};

// The month comes from the server's clock, as do the bills' dates, so a client clock in another
// month cannot empty the result. The period becomes a condition with parameters, and its text is
// put into the module's SQL; text and parameters have to be used together.
OpeningQuery openingQuery()
{
    db::Connection &db = catalog().connection();
    const auto now = frame::GetServerTime(db);
    const auto text = frame::GetModuleSQL(db, QStringLiteral("SQLQryCWExpenseDetail"));
    if (!now || !text)
        qFatal("the list's SQL is not there");
    const auto month = reports::PresetPeriodOn(reports::TimePreset::ThisMonth, now->date());
    reports::QueryWhere where;
    where.setUserPart(reports::DayRangeCondition(db.dialect(), {QStringLiteral("OrderDate")}, month.from, month.to).value(),
                      {});
    const auto condition = where.initial().value();
    return {frame::FillSqlCondition(*text, condition.text).value(), condition.params};
}

// ru_maxrss is the highest resident size since the process started, in kilobytes on Linux. It
// never falls, so a difference of two readings shows only growth beyond the earlier peak.
long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double rawBytes(const db::DataSet &rows)
{
    double bytes = 0;
    for (int row = 0; row < rows.rowCount(); ++row)
        for (int column = 0; column < rows.fieldCount(); ++column) {
            const QVariant v = rows.valueAt(row, column);
            // Text counts its UTF-8 length and every other value 8 bytes: E7 adds 2, the amount
            // 2.5 adds 8.
            bytes += v.typeId() == QMetaType::QString ? v.toString().toUtf8().size() : 8;
        }
    return bytes;
}

// The tail goes after the complete SQL text, so the limited and the full read differ in nothing
// else.
void rawRead(benchmark::State &state, const QString &tail)
{
    const OpeningQuery q = openingQuery();
    int rows = 0;
    double bytes = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto ds = catalog().connection().query(q.sql + tail, q.params);
        // Taken right after the query, so the byte count below does not enter the reported time.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!ds) {
            state.SkipWithError(qPrintable(ds.error()));
            return;
        }
        rows = ds->rowCount();
        // Walking a million rows is slow and each pass reads the same data, so the bytes are
        // counted on the first pass only.
        if (bytes == 0)
            bytes = rawBytes(*ds);
    }
    state.counters["rows"] = rows;
    state.counters["raw_MB"] = bytes / (1024.0 * 1024.0);
}

void BM_RawFirst100(benchmark::State &state) { rawRead(state, QStringLiteral(" LIMIT 100")); }
void BM_RawFullRead(benchmark::State &state) { rawRead(state, {}); }

// Seconds until the list's grid has painted, from the creation of the window, and until its
// footer total is read; the peak resident growth of the first opening.
void BM_ReportList(benchmark::State &state)
{
    // Fills the book, signs the user in and registers the windows before any timing; the window is
    // created from that registration.
    catalog();
    int rows = 0;
    double total = 0;
    double peakMB = 0;
    double firstRows = 0;
    bool first = true;
    for (auto _ : state) {
        const long rssBefore = peakRssKb();
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<frame::TfrmRoot> window(
            frame::ModuleRegistry::instance().create(QStringLiteral("TfrmQryCWExpenseDetail"), nullptr));
        auto *list = qobject_cast<reports::TfrmRootReport *>(window.get());
        list->resize(1000, 600);
        // Notes the first paint event and returns false, so the grid still receives the event and
        // really paints.
        struct Painted : QObject {
            bool seen = false;
            bool eventFilter(QObject *, QEvent *e) override
            {
                seen = seen || e->type() == QEvent::Paint;
                return false;
            }
        } painted;
        // A table view draws its rows on its viewport, so the paint events are watched there and
        // not on the view itself.
        list->dbgReport()->view()->viewport()->installEventFilter(&painted);
        list->show();
        // The flag is set just before the paint is delivered, but processEvents returns only
        // afterwards, so the time below includes the painting.
        while (!painted.seen)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        firstRows = double(timer.nsecsElapsed()) / 1e9;
        // Read before the iteration time is set, so the reported time runs to the footer total,
        // while first_rows_s keeps the earlier mark of the last pass.
        total = list->dbgReport()->footerValue(QStringLiteral("Amount")).toDouble();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        rows = list->dtsReport().rowCount();
        list->dbgReport()->view()->viewport()->removeEventFilter(&painted);
        // Later openings can reuse memory the process already holds, so only the first one shows
        // the growth.
        if (first) {
            peakMB = double(peakRssKb() - rssBefore) / 1024.0;
            first = false;
        }
    }
    state.counters["rows"] = rows;
    state.counters["first_rows_s"] = firstRows;
    state.counters["peak_rss_MB"] = peakMB;
    // The expected total is 1,000,000 * 2.5 = 2,500,000; the small tolerance allows for
    // floating-point summing.
    if (rows != lineCount || std::abs(total - lineCount * 2.5) > 0.01)
        state.SkipWithError("the list or its total is incomplete");
}

// UseManualTime makes the library count the times given to SetIterationTime instead of its own
// clock.
BENCHMARK(BM_RawFirst100)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RawFullRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_ReportList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // A platform chosen from outside is kept, so the list can also be watched on a real screen.
    // The variable has to be set before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int exitCode = tvx::runBenchmarks(argc, argv);
    // The connection leaves the data module while the application object still exists and before
    // the static scratch catalogue is destroyed at exit.
    tvx::frame::DMFM().takeConnection();
    return exitCode;
}
