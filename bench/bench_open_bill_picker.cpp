// The open-bill picker of the supplier payment bill over a supplier with 100,000 open
// purchase stock bills: the dialog opened, offscreen, until its grid paints its first rows,
// against the same dictionary SELECT with the same bound condition run as a plain prepared
// query that reads every value. Runs on the server named by TOVEX_TEST_SERVER (SQLite unless
// "postgres"); the ratio is the cost of the dialog, its data set and its grid.

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/bills/rules/pick/BillPickConditions.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/trade/forms/payments/TfrmSelectPayDetail.h"
#include "backoffice/trade/rules/payments/OpenBills.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "support/BookSession.h"
#include "support/FirstPaint.h"
#include "support/MessageRecorder.h"
#include "support/RunBenchmarks.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <memory>

using namespace tvx;

namespace {

constexpr int BillCount = 100000;

struct Fixture {
    test::ScratchCatalog catalog{QStringLiteral("benchpick")};
};

Fixture &fixture()
{
    static std::unique_ptr<Fixture> f = [] {
        auto made = std::make_unique<Fixture>();
        db::Connection &db = made->catalog.connection();
        if (Status s = accountdb::createBookSchema(db); !s)
            qFatal("%s", qPrintable(s.error()));
        for (const QString &sql :
             {QStringLiteral("INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES ('S1', 'S1', 'Mill'), "
                             "('S2', 'S2', 'Other')"),
              QStringLiteral("INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', 'W1', 'Main')"),
              // Half as many bills of another supplier, so that the condition has to choose.
              QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO CKJHCheck (OrderNo, OrderDate, SupplierNo, StoreNo, Amount, PayAmount, "
                             "AdjustAmount, CheckFlag, Operator, CheckMan) SELECT 'B' || CAST(i AS VARCHAR(10)), "
                             "CURRENT_DATE, CASE WHEN i <= %2 THEN 'S1' ELSE 'S2' END, 'W1', 100 + i % 7, i % 3, 0, 1, "
                             "'clerk', 'boss' FROM n")
                  .arg(BillCount * 3 / 2)
                  .arg(BillCount)}) {
            if (auto r = db.execute(sql); !r)
                qFatal("%s", qPrintable(r.error()));
        }
        accountdb::registerProcedures();
        frame::DMFM().setConnection(made->catalog.newConnection());
        test::logInAs(QStringLiteral("001"), QStringLiteral("system"), QStringLiteral("Administrator"));
        return made;
    }();
    return *f;
}

// The picker's opening condition: the supplier's open bills of the last fifteen days.
Result<frame::SqlCondition> openingCondition(db::Connection &db)
{
    const QDate today = QDate::currentDate();
    return trade::OpenBillSearchCondition(trade::TradeSide::Purchase, db.dialect(),
                                          trade::OpenBillsWhere(trade::TradeSide::Purchase, QStringLiteral("S1")),
                                          {today.addDays(-bills::PickDefaultDays), today, {}});
}

void BM_RawOpenBillSelect(benchmark::State &state)
{
    db::Connection &db = fixture().catalog.connection();
    const auto sql = frame::GetModuleSQL(db, QStringLiteral("SQLSelectPayDetail"));
    const auto condition = openingCondition(db);
    const auto filled = sql && condition ? frame::FillSqlCondition(*sql, condition->text)
                                         : Result<QString>::failure(QStringLiteral("no statement"));
    if (!filled) {
        state.SkipWithError(qPrintable(filled.error()));
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        QSqlQuery q(db.database());
        q.setForwardOnly(true);
        q.prepare(*filled);
        for (const auto &[name, value] : condition->params.entries())
            q.bindValue(QLatin1Char(':') + name, value);
        if (!q.exec()) {
            state.SkipWithError("select failed");
            return;
        }
        rows = 0;
        qint64 values = 0;
        const int columns = q.record().count();
        while (q.next()) {
            ++rows;
            for (int c = 0; c < columns; ++c)
                values += q.value(c).isValid();
        }
        benchmark::DoNotOptimize(values);
    }
    state.counters["rows"] = double(rows);
}

void BM_OpenBillPickerFirstRows(benchmark::State &state)
{
    fixture();
    test::MessageRecorder messages; // a failure is told here, not in a box that waits for a click
    qsizetype shownRows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        trade::TfrmSelectPayDetail picker;
        picker.SupplierNo = QStringLiteral("S1");
        picker.resize(900, 520);
        FirstPaint painted(picker.dbgMain()->view()->viewport());
        picker.show();
        while (!painted.painted())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!messages.messages.isEmpty()) {
            state.SkipWithError(qPrintable(messages.lastText()));
            return;
        }
        shownRows = picker.openBills().rowCount();
        if (shownRows != BillCount) {
            state.SkipWithError("the picker does not list the supplier's bills");
            return;
        }
    }
    state.counters["rows"] = double(shownRows);
}

BENCHMARK(BM_RawOpenBillSelect)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_OpenBillPickerFirstRows)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int exitCode = tvx::runBenchmarks(argc, argv);
    tvx::frame::DMFM().takeConnection();
    return exitCode;
}
