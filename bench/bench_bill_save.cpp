// Saving and opening a bill of 1,000 lines with 5 x 8 colour/size rows each: the bill
// document's save and open against hand-written prepared INSERTs and plain SELECTs of the
// same rows on the same connection. Runs on the server named by TOVEX_TEST_SERVER (SQLite
// unless "postgres"); the ratio of each pair is the cost of the document code.

#include "accountdb/Schema.h"
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

using namespace tvx;

namespace {

constexpr int LineCount = 1000;
constexpr int Colors = 5;
constexpr int Sizes = 8;

const QString Triple = QStringLiteral(
    "CREATE TABLE BenchBill (OrderNo VARCHAR(20) NOT NULL PRIMARY KEY, OrderDate DATETIME, Operator VARCHAR(50), "
    " Amount DECIMAL(18,4), Quantity DECIMAL(18,3), CheckFlag SMALLINT, Memo VARCHAR(200));"
    "CREATE TABLE BenchBillDetail (OrderNo VARCHAR(20) NOT NULL, SerialNo INTEGER NOT NULL, GoodsNo VARCHAR(20), "
    " Quantity DECIMAL(18,3), Price DECIMAL(18,4), Amount DECIMAL(18,4), Memo VARCHAR(200), PRIMARY KEY (OrderNo, SerialNo));"
    "CREATE TABLE BenchBillDetailCS (OrderNo VARCHAR(20) NOT NULL, SerialNo INTEGER NOT NULL, ColorNo VARCHAR(20) NOT NULL, "
    " SizeNo VARCHAR(20) NOT NULL, Quantity DECIMAL(18,3), PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo));"
    "INSERT INTO XTSqlData (DataNo, DataType, DataSql) VALUES "
    "('SQLBench', 'Bill', 'SELECT a.* FROM BenchBill a WHERE (%s)'), "
    "('SQLBenchDetail', 'Bill', 'SELECT a.* FROM BenchBillDetail a WHERE (%s) ORDER BY a.SerialNo'), "
    "('SQLBenchDetailCS', 'Bill', 'SELECT a.* FROM BenchBillDetailCS a WHERE (%s)');"
    "INSERT INTO JBBill (BillName, PreNo) VALUES ('BenchBill', 'BB')");

bills::BillKind benchKind()
{
    bills::BillKind kind;
    kind.headerKey = QStringLiteral("SQLBench");
    kind.linesKey = QStringLiteral("SQLBenchDetail");
    kind.csKey = QStringLiteral("SQLBenchDetailCS");
    kind.headerTable = QStringLiteral("BenchBill");
    kind.linesTable = QStringLiteral("BenchBillDetail");
    kind.csTable = QStringLiteral("BenchBillDetailCS");
    kind.billName = QStringLiteral("BenchBill");
    kind.sumColumns = {QStringLiteral("Amount"), QStringLiteral("Quantity")};
    return kind;
}

struct Fixture {
    test::ScratchCatalog catalog{QStringLiteral("benchbill")};
    frame::LoginContext login;
    std::unique_ptr<bills::BillDocument> draft;  // the new bill, filled, as the window holds it
    QString storedNo;
};

Fixture &fixture()
{
    static std::unique_ptr<Fixture> f = [] {
        auto made = std::make_unique<Fixture>();
        db::Connection &db = made->catalog.connection();
        if (Status s = accountdb::createBookSchema(db); !s)
            qFatal("%s", qPrintable(s.error()));
        if (Status s = db.executeScript(db.dialect().translateDdl(Triple)); !s)
            qFatal("%s", qPrintable(s.error()));
        made->login.CurrentUserName = QStringLiteral("bench");
        made->login.OrgDptNo = QStringLiteral("1000");
        made->draft = std::make_unique<bills::BillDocument>(db, made->login, benchKind());
        if (Status s = made->draft->startNew(); !s)
            qFatal("%s", qPrintable(s.error()));
        const QString no = made->draft->orderNo();
        db::DataSet &lines = made->draft->lines;
        db::DataSet &cs = made->draft->colorSizes;
        lines.reserveRows(LineCount);
        cs.reserveRows(LineCount * Colors * Sizes);
        for (int serial = 1; serial <= LineCount; ++serial) {
            const double price = 19.9 + serial % 13;
            lines.appendLoadedRow({no, serial, QStringLiteral("G%1").arg(serial % 400), Colors * Sizes, price,
                                   Colors * Sizes * price, QStringLiteral("line %1").arg(serial)});
            for (int c = 1; c <= Colors; ++c)
                for (int s = 1; s <= Sizes; ++s)
                    cs.appendLoadedRow({no, serial, QStringLiteral("C%1").arg(c), QStringLiteral("S%1").arg(s), 1});
        }
        // One stored bill for the open benchmarks.
        bills::BillDocument stored(db, made->login, benchKind());
        stored.header = made->draft->header;
        stored.lines = made->draft->lines;
        stored.colorSizes = made->draft->colorSizes;
        if (Status s = stored.save(); !s)
            qFatal("%s", qPrintable(s.error()));
        made->storedNo = stored.orderNo();
        return made;
    }();
    return *f;
}

void removeSaved(benchmark::State &state, db::Connection &db, const QString &keep)
{
    for (const char *table : {"BenchBillDetailCS", "BenchBillDetail", "BenchBill"}) {
        if (!db.execute(QStringLiteral("DELETE FROM %1 WHERE OrderNo <> :k").arg(QLatin1String(table)), {{"k", keep}}))
            state.SkipWithError("could not empty the tables");
    }
}

void BM_SaveNewBill(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.catalog.connection();
    for (auto _ : state) {
        state.PauseTiming();
        removeSaved(state, db, f.storedNo);
        bills::BillDocument bill(db, f.login, benchKind());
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

Status rawInsert(db::Connection &db, const QString &sql, const db::DataSet &rows, const QString &orderNo)
{
    QSqlQuery q(db.database());
    if (!q.prepare(sql))
        return Status::failure(QStringLiteral("prepare failed"));
    for (int row = 0; row < rows.rowCount(); ++row) {
        q.bindValue(0, orderNo);
        for (int c = 1; c < rows.fieldCount(); ++c)
            q.bindValue(c, rows.valueAt(row, c));
        if (!q.exec())
            return Status::failure(QStringLiteral("insert failed"));
    }
    return {};
}

// The same rows through statements written for the three tables, one transaction.
void BM_RawPreparedInserts(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.catalog.connection();
    int bill = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeSaved(state, db, f.storedNo);
        const QString no = QStringLiteral("RAW%1").arg(++bill);
        state.ResumeTiming();
        db::Transaction tx(db);
        Status s = rawInsert(db, QStringLiteral("INSERT INTO BenchBill (OrderNo, OrderDate, Operator, Amount, Quantity, "
                                                "CheckFlag, Memo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                             f.draft->header, no);
        if (s)
            s = rawInsert(db, QStringLiteral("INSERT INTO BenchBillDetail (OrderNo, SerialNo, GoodsNo, Quantity, Price, "
                                             "Amount, Memo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          f.draft->lines, no);
        if (s)
            s = rawInsert(db, QStringLiteral("INSERT INTO BenchBillDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) "
                                             "VALUES (?, ?, ?, ?, ?)"),
                          f.draft->colorSizes, no);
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
    bills::BillDocument bill(f.catalog.connection(), f.login, benchKind());
    for (auto _ : state) {
        if (Status s = bill.open(f.storedNo); !s) {
            state.SkipWithError(qPrintable(s.error()));
            break;
        }
        benchmark::DoNotOptimize(bill.colorSizes.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * LineCount * (1 + Colors * Sizes));
}

// Every value of the three tables' rows read by plain queries.
void BM_RawSelects(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.catalog.connection();
    for (auto _ : state) {
        qint64 values = 0;
        for (const char *sql : {"SELECT * FROM BenchBill WHERE OrderNo = ?",
                                "SELECT * FROM BenchBillDetail WHERE OrderNo = ? ORDER BY SerialNo",
                                "SELECT * FROM BenchBillDetailCS WHERE OrderNo = ?"}) {
            QSqlQuery q(db.database());
            q.setForwardOnly(true);
            q.prepare(QString::fromLatin1(sql));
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

BENCHMARK(BM_RawPreparedInserts)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SaveNewBill)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RawSelects)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_OpenBill)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
