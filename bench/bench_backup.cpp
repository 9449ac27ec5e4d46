// Backup and restore of an account book holding 1,000,000 bill lines, through the routines the
// backup and restore windows use, against what the server's own tools do alone: copying the
// book's file on SQLite, pg_dump and pg_restore on PostgreSQL. Runs on the server named by
// TOVEX_TEST_SERVER (SQLite unless "postgres"). The restore replaces a second book, so the
// figures include the check of the file and the swap of the finished copy into place.

#include "backoffice/frame/routines/books/BookBackup.h"

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/PostgresTool.h"
#include "platform/db/Server.h"
#include "support/MessageRecorder.h"
#include "support/RunBenchmarks.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace tvx;

namespace {

constexpr int detailRows = 1000000;
constexpr int linesPerBill = 100;
constexpr int goodsCount = 2000;

// Every statement generates its rows on the server, so filling the book takes seconds.
const char *const fillStatements[] = {
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) "
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {goods}) "
    "SELECT 'G' || CAST(i AS VARCHAR(10)), 'C' || CAST(i AS VARCHAR(10)), 'Goods ' || CAST(i AS VARCHAR(10)) FROM n",
    "INSERT INTO CKXSCheck (OrderNo, OrderDate) "
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {rows} / {lines}) "
    "SELECT 'XS' || CAST(i AS VARCHAR(10)), :OrderDate FROM n",
    "INSERT INTO CKXSCheckDetail (OrderNo, SerialNo, GoodsNo, Price) "
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < {rows} - 1) "
    "SELECT 'XS' || CAST(i / {lines} + 1 AS VARCHAR(10)), i % {lines} + 1, 'G' || CAST(i % {goods} + 1 AS VARCHAR(10)), "
    "19.9 + i % 13 FROM n",
};

QString filled(const char *statement)
{
    return QString::fromLatin1(statement)
        .replace(QLatin1String("{rows}"), QString::number(detailRows))
        .replace(QLatin1String("{lines}"), QString::number(linesPerBill))
        .replace(QLatin1String("{goods}"), QString::number(goodsCount));
}

struct Fixture {
    test::MessageRecorder messages;
    db::Server server{test::testServerParams()};
    test::ScratchCatalog book{QStringLiteral("bkup")};
    test::ScratchCatalog restored{QStringLiteral("bkrs")};
    QTemporaryDir files;
    QString backupFile = files.filePath(QStringLiteral("book.dat"));
};

Fixture &fixture()
{
    static std::unique_ptr<Fixture> f = [] {
        accountdb::registerProcedures();
        auto made = std::make_unique<Fixture>();
        db::Connection &db = made->book.connection();
        if (auto st = accountdb::createBookSchema(db); !st)
            qFatal("%s", qPrintable(st.error()));
        db::Transaction tx(db);
        for (const char *statement : fillStatements)
            if (auto r = db.execute(filled(statement),
                                    {{QStringLiteral("OrderDate"), QDateTime(QDate(2026, 1, 1), QTime(10, 0))}});
                !r)
                qFatal("%s", qPrintable(r.error()));
        if (auto st = tx.commit(); !st)
            qFatal("%s", qPrintable(st.error()));
        // The second book is the one the restores replace; it must not be held open.
        made->restored.connection().close();
        if (!frame::BackupDatabase(made->server, made->book.name(), made->backupFile))
            qFatal("the first backup failed");
        return made;
    }();
    return *f;
}

bool postgres() { return fixture().server.kind() == db::ServerKind::Postgres; }

void BM_BackupDatabase(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString file = f.files.filePath(QStringLiteral("routine.dat"));
    for (auto _ : state)
        if (auto st = frame::BackupDatabase(f.server, f.book.name(), file); !st) {
            state.SkipWithError(qPrintable(st.error()));
            break;
        }
    state.SetItemsProcessed(state.iterations() * detailRows);
}
BENCHMARK(BM_BackupDatabase)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void restoreFrom(benchmark::State &state, const QString &file)
{
    Fixture &f = fixture();
    for (auto _ : state)
        if (!frame::RestoreDatabase(f.server, file, f.restored.name(), frame::RestoreTarget::ExistingBook)) {
            state.SkipWithError(qPrintable(f.messages.lastText()));
            break;
        }
    state.SetItemsProcessed(state.iterations() * detailRows);
}

void BM_RestoreDatabase(benchmark::State &state) { restoreFrom(state, fixture().backupFile); }
BENCHMARK(BM_RestoreDatabase)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A backup without the checksum written beside it (an older one, or a file copied alone):
// the restore then checks every index of the copy against its table.
void BM_RestoreDatabaseWithoutChecksum(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString file = f.files.filePath(QStringLiteral("alone.dat"));
    if (!QFile::exists(file) && !QFile::copy(f.backupFile, file)) {
        state.SkipWithError("the backup could not be copied");
        return;
    }
    restoreFrom(state, file);
}
BENCHMARK(BM_RestoreDatabaseWithoutChecksum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void copyOver(benchmark::State &state, const QString &from, const QString &to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        state.SkipWithError("the file could not be copied");
}

// SQLite: the backup's counterpart is a copy of the book's file, the restore's a copy back.
void BM_CopyBookFile(benchmark::State &state)
{
    Fixture &f = fixture();
    if (postgres()) {
        state.SkipWithError("a PostgreSQL book is no file");
        return;
    }
    const QString file = f.files.filePath(QStringLiteral("copy.dat"));
    for (auto _ : state)
        copyOver(state, f.book.params().sqliteFile, file);
    state.SetItemsProcessed(state.iterations() * detailRows);
}
BENCHMARK(BM_CopyBookFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CopyFileOverBook(benchmark::State &state)
{
    Fixture &f = fixture();
    if (postgres()) {
        state.SkipWithError("a PostgreSQL book is no file");
        return;
    }
    for (auto _ : state)
        copyOver(state, f.backupFile, f.restored.params().sqliteFile);
    state.SetItemsProcessed(state.iterations() * detailRows);
}
BENCHMARK(BM_CopyFileOverBook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// PostgreSQL: pg_dump with the options the server layer passes, and pg_restore into an empty
// database with its options; creating and dropping that database is not timed.
void BM_PgDump(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!postgres()) {
        state.SkipWithError("pg_dump needs a PostgreSQL server");
        return;
    }
    const QString file = f.files.filePath(QStringLiteral("pgdump.dat"));
    for (auto _ : state)
        if (auto st = db::runPostgresTool(QStringLiteral("pg_dump"), f.server.params(), f.book.name().toLower(),
                                          {QStringLiteral("--format=custom"), QStringLiteral("--file=") + file});
            !st) {
            state.SkipWithError(qPrintable(st.error()));
            break;
        }
    state.SetItemsProcessed(state.iterations() * detailRows);
}
BENCHMARK(BM_PgDump)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PgRestore(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!postgres()) {
        state.SkipWithError("pg_restore needs a PostgreSQL server");
        return;
    }
    const QString target = test::uniqueCatalogName(QStringLiteral("bkpg"));
    for (auto _ : state) {
        state.PauseTiming();
        ignoreResult(f.server.drop(target), "the first round finds no catalog to drop");
        const Status created = f.server.create(target);
        state.ResumeTiming();
        if (!created) {
            state.SkipWithError(qPrintable(created.error()));
            break;
        }
        if (auto st = db::runPostgresTool(QStringLiteral("pg_restore"), f.server.params(), target.toLower(),
                                          {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                                           QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"),
                                           f.backupFile});
            !st) {
            state.SkipWithError(qPrintable(st.error()));
            break;
        }
    }
    ignoreResult(f.server.drop(target), "clean-up of the last round");
    state.SetItemsProcessed(state.iterations() * detailRows);
}
BENCHMARK(BM_PgRestore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return tvx::runBenchmarks(argc, argv);
}
