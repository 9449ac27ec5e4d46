// A list window over 100,000 clients (JBClient), offscreen: the time until its first rows
// are painted, and a search, each against the bare SELECT of the same text on the same data
// through the database layer. The window's time holds everything it does until its grid
// paints: creating it, the rights, the dictionary text, key and columns, the query, the
// grid and the entry log; a search starts from the whole list on screen.
// Runs on the server named by TOVEX_TEST_SERVER (SQLite unless "postgres"). The counter
// rows is what each run listed.

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "support/RunBenchmarks.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTableView>

#include <memory>

using namespace tvx;

namespace bench {

// Fills a scratch book with clients and times a list window on it beside the bare query. catalog()
// prepares the book, the login and the connection behind DMFM() on its first call and also settles
// listKey, so it has to run before a window is constructed or the query text is fetched.
// rawSelect() times the query alone, while FirstPaint times an action on the window up to the next
// paint event of its grid. All four benchmarks report their own measured times, which keeps
// preparation and clean-up between passes out of the results.
constexpr int clientRows = 100000;

// The client list's dictionary key; the book's own when it has one.
const QString OwnKey = QStringLiteral("frmBenchClientInfo");
// Not constant: catalog() changes it to SQLClient when the new book already has that entry. Code
// that reads it earlier would get the key of an entry that may not exist.
QString listKey = OwnKey;

// The smallest list window that can be opened: it only names its dictionary entry and table and
// leaves all behaviour to the base class.
class TfrmBenchClientInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT
public:
    explicit TfrmBenchClientInfo(QWidget *parent = nullptr) : TfrmRootBaseInfo(parent)
    {
        setWindowTitle(QStringLiteral("Client"));
        setMDataSQL(listKey);
        setMTableName(QStringLiteral("JBClient"));
        setClientRightWhereApplies(true);
    }
};

const QString ClientFill = QStringLiteral(
    "INSERT INTO JBClient (ClientNo, ClientCode, ClientName, TelePhone, LinkMan, MobilePhone, Address, Memo, "
    "StopFlag, PreAmount, NeedRecive, SDayMax) "
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
    "SELECT CAST(1000000000 + i AS VARCHAR(12)), 'C' || CAST(i AS VARCHAR(10)), "
    "'Client name number ' || CAST(i AS VARCHAR(10)), '0571-' || CAST(80000000 + i AS VARCHAR(10)), "
    "'Contact ' || CAST(i % 700 AS VARCHAR(10)), '139' || CAST(10000000 + i AS VARCHAR(10)), "
    "'Street ' || CAST(i % 900 AS VARCHAR(10)) || ', district ' || CAST(i % 40 AS VARCHAR(10)), "
    "'', i % 2, (i % 997) * 0.25, (i % 991) * 0.5, i % 60 FROM n");

// Run only when the book has no SQLClient entry. The %s in the query is where the condition goes,
// and the table alias a has to stay because searchCondition() names a.ClientName.
const QString OwnMetadata = QStringLiteral(
    "INSERT INTO XTSqlData (DataNo, Name, DataType, DataSql, ClientUseFlag) VALUES ('frmBenchClientInfo', 'Client', "
    "'Basic Data', 'select a.ClientNo, a.ClientCode, a.ClientName, a.TelePhone, a.LinkMan, a.MobilePhone, a.Address, "
    "a.StopFlag, a.PreAmount, a.NeedRecive, a.SDayMax, a.Memo from JBClient a where %s', 1);"
    "INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, VisibleFlag, KeyFlag, "
    "CClientName, ClientWidth, ClientVisibleFlag) VALUES "
    "('frmBenchClientInfo', 1, 'ClientNo', 'Key', 80, 0, 1, 'Key', 80, 0),"
    "('frmBenchClientInfo', 2, 'ClientCode', 'Code', 80, 1, 0, 'Code', 80, 1),"
    "('frmBenchClientInfo', 3, 'ClientName', 'Name', 160, 1, 0, 'Name', 160, 1),"
    "('frmBenchClientInfo', 4, 'TelePhone', 'Telephone', 100, 1, 0, 'Telephone', 100, 1),"
    "('frmBenchClientInfo', 5, 'LinkMan', 'Contact', 80, 1, 0, 'Contact', 80, 1),"
    "('frmBenchClientInfo', 6, 'MobilePhone', 'Mobile', 100, 1, 0, 'Mobile', 100, 1),"
    "('frmBenchClientInfo', 7, 'Address', 'Address', 200, 1, 0, 'Address', 200, 1),"
    "('frmBenchClientInfo', 8, 'StopFlag', 'Not used', 60, 1, 0, 'Not used', 60, 1),"
    "('frmBenchClientInfo', 9, 'PreAmount', 'Initial receivable', 100, 1, 0, 'Initial receivable', 100, 1),"
    "('frmBenchClientInfo', 10, 'NeedRecive', 'Receivable', 100, 1, 0, 'Receivable', 100, 1),"
    "('frmBenchClientInfo', 11, 'SDayMax', 'Credit days', 70, 1, 0, 'Credit days', 70, 1),"
    "('frmBenchClientInfo', 12, 'Memo', 'Memo', 120, 1, 0, 'Memo', 120, 1)");

test::ScratchCatalog &catalog()
{
    // The lambda runs once, on the first call; a failed step ends the program, since no benchmark
    // could run without the data.
    static std::unique_ptr<test::ScratchCatalog> book = [] {
        accountdb::registerProcedures();
        auto c = std::make_unique<test::ScratchCatalog>(QStringLiteral("benchlist"));
        db::Connection &db = c->connection();
        if (auto s = accountdb::createBookSchema(db); !s)
            qFatal("%s", qPrintable(s.error()));
        if (auto r = db.execute(ClientFill.arg(clientRows)); !r)
            qFatal("%s", qPrintable(r.error()));
        const auto own = db.scalar(QStringLiteral("SELECT COUNT(*) FROM XTSqlData WHERE DataNo = 'SQLClient'"));
        // A failed count is treated like a count of zero: the benchmark's own entry is then added
        // and listKey keeps its first value.
        if (own && own->toInt() > 0) {
            listKey = QStringLiteral("SQLClient");
        } else if (auto s = db.executeScript(OwnMetadata); !s) {
            qFatal("%s", qPrintable(s.error()));
        }
        // The windows get a connection of their own, apart from the one rawSelect() uses.
        frame::DMFM().setConnection(c->newConnection());
        frame::LoginContext &login = frame::context();
        login.CurrentUserNo = QStringLiteral("001");
        login.CurrentUserCode = QStringLiteral("system");
        login.CurrentUserName = QStringLiteral("Administrator");
        // A condition that is true for every row, so the rights clause leaves the list complete.
        login.ClientRightWhere = QStringLiteral(" 1=1 ");
        login.OrgDptNo = QStringLiteral("1000");
        return c;
    }();
    return *book;
}

// A name fragment as the query-condition dialog compares it: 11,111 clients.
frame::SqlCondition searchCondition()
{
    // Matches the names whose number begins with 9: 1 + 10 + 100 + 1,000 + 10,000 = 11,111. Client
    // 100,000 begins with 1 and is not among them.
    return frame::ContainsCondition(catalog().connection().dialect(), QStringLiteral("a.ClientName"),
                                    QStringLiteral("number 9"), QStringLiteral("Cond1"));
}

// Seconds from `start` until the grid has painted rows: the window is shown or the list
// reopened by `act`, then the event loop runs until the grid's table paints. What the event
// loop does after that paint (releasing the rows shown before) is not counted.
class FirstPaint : public QObject {
public:
    // Watches the viewport, because a table view receives the paint events for its cells there and
    // not on itself. The window must outlive this object, whose destructor still uses the
    // viewport; declaring it after the window ensures that.
    explicit FirstPaint(TfrmBenchClientInfo &window) : m_viewport(window.dbgBaseInfo()->view()->viewport())
    {
        m_viewport->installEventFilter(this);
    }
    ~FirstPaint() override { m_viewport->removeEventFilter(this); }

    template <typename Act>
    double seconds(Act act)
    {
        // Cleared before act() runs, because a paint may already arrive inside it, for example
        // during show(). The action must lead to a paint of the grid, as nothing else ends the
        // loop below.
        m_painted = false;
        m_timer.start();
        act();
        while (!m_painted)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return double(m_elapsed) / 1e9;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only the first paint event after the reset stops the clock; later ones leave the reading
        // alone.
        if (event->type() == QEvent::Paint && !m_painted) {
            m_elapsed = m_timer.nsecsElapsed();
            m_painted = true;
        }
        // Lets the event through, so the grid still paints as usual.
        return false;
    }

private:
    QWidget *m_viewport;
    QElapsedTimer m_timer;
    qint64 m_elapsed = 0;
    bool m_painted = false;
};

void rawSelect(benchmark::State &state, const frame::SqlCondition &condition)
{
    db::Connection &db = catalog().connection();
    const auto text = frame::GetModuleSQL(db, listKey);
    // Either step can fail, and the error of the first is carried on, so one check covers both.
    // The text is complete before the loop, which leaves only the query to be timed.
    const auto sql = text ? frame::FillSqlCondition(*text, condition.text) : Result<QString>::failure(text.error());
    if (!sql) {
        state.SkipWithError(qPrintable(sql.error()));
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto ds = db.query(*sql, condition.params);
        // Taken before the result is looked at or released, so freeing the rows is not counted.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!ds) {
            state.SkipWithError(qPrintable(ds.error()));
            return;
        }
        rows = ds->rowCount();
    }
    state.counters["rows"] = rows;
}

// The condition cannot be left empty, because the dictionary text has it directly after its where.
void BM_RawSelectAll(benchmark::State &state) { rawSelect(state, {QStringLiteral(" 1=1 "), {}}); }

void BM_ListWindowFirstRows(benchmark::State &state)
{
    // Called for its effect alone: the constructor of the window reads listKey and needs the book
    // in place.
    catalog();
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        TfrmBenchClientInfo window;
        window.resize(1000, 600);
        FirstPaint painted(window);
        // The time to construct the window is kept apart and added below, because seconds() starts
        // a clock of its own.
        const double setUp = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(setUp + painted.seconds([&window] { window.show(); }));
        rows = window.dtsBaseData().rowCount();
    }
    state.counters["rows"] = rows;
    // Keeps a window that listed too few clients from passing as a fast one.
    if (rows != clientRows)
        state.SkipWithError("the client list is incomplete");
}

void BM_RawSearch(benchmark::State &state) { rawSelect(state, searchCondition()); }

void BM_ListWindowSearch(benchmark::State &state)
{
    catalog();
    TfrmBenchClientInfo window;
    window.resize(1000, 600);
    FirstPaint painted(window);
    // Shows the whole list once, untimed, so that the first search also starts from a filled grid.
    painted.seconds([&window] { window.show(); });
    const frame::SqlCondition condition = searchCondition();
    int rows = 0;
    for (auto _ : state) {
        bool found = false;
        state.SetIterationTime(painted.seconds([&] {
            found = window.OpenList(condition);
            window.dtsBaseData().first();
        }));
        if (!found) {
            state.SkipWithError("the search failed");
            return;
        }
        // Read before the whole list is reopened, so the counter gives the matches of the search.
        rows = window.dtsBaseData().rowCount();
        // every search starts from the whole list, as the operator's does
        painted.seconds([&window] { window.OpenList({}); });
        // Handles what is still queued after the reopening, so it does not run inside the next
        // timed search.
        QApplication::processEvents();
    }
    state.counters["rows"] = rows;
}

// Manual time is needed because these functions report through SetIterationTime().
BENCHMARK(BM_RawSelectAll)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_ListWindowFirstRows)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_RawSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_ListWindowSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

} // namespace bench

int main(int argc, char **argv)
{
    // Sets offscreen only if no platform was chosen, so the windows can be watched on a real
    // display by setting the variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int exitCode = tvx::runBenchmarks(argc, argv);
    // Takes the connection back from DMFM() while the application object still exists and before
    // the static book in catalog() is destroyed at exit.
    tvx::frame::DMFM().takeConnection();
    return exitCode;
}

#include "bench_list_window.moc"
