#include "platform/db/SqlitePageCopy.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <memory>

namespace tvx::db {

namespace {

constexpr int busyTimeoutMs = 30000;

struct CloseDatabase {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

Result<Database> open(const QString &file, int flags)
{
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK)
        return Result<Database>::failure(QStringLiteral("The file %1 cannot be opened: %2")
                                             .arg(file, QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc))));
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    return db;
}

Status execute(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return Status::failure(QString::fromUtf8(sqlite3_errmsg(db)));
    return {};
}

} // namespace

Status copySqlitePages(const QString &source, const QString &target)
{
    // Read-write, so that a journal a crashed writer left is rolled back before the copy
    // reads; a read-only connection could only fail on it.
    auto from = open(source, SQLITE_OPEN_READWRITE);
    if (!from)
        return Status::failure(from.error());
    auto to = open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!to)
        return Status::failure(to.error());
    // The copy is a new file that nobody reads before it is finished: no journal.
    if (auto st = execute(to->get(), "PRAGMA journal_mode = OFF"); !st)
        return st;
    sqlite3_backup *copy = sqlite3_backup_init(to->get(), "main", from->get(), "main");
    if (!copy)
        return Status::failure(QString::fromUtf8(sqlite3_errmsg(to->get())));
    // All pages in one step: one read transaction on the source, so one snapshot of it.
    const int stepped = sqlite3_backup_step(copy, -1);
    const int finished = sqlite3_backup_finish(copy);
    if (stepped != SQLITE_DONE)
        return Status::failure(QString::fromUtf8(sqlite3_errstr(stepped)));
    if (finished != SQLITE_OK)
        return Status::failure(QString::fromUtf8(sqlite3_errmsg(to->get())));
    // The pages carry the source's write-ahead-log mode; the copy is one file without a log.
    return execute(to->get(), "PRAGMA journal_mode = DELETE");
}

Status checkpointSqliteLog(const QString &file)
{
    if (QFileInfo(file + QStringLiteral("-wal")).size() == 0)
        return {};
    auto db = open(file, SQLITE_OPEN_READWRITE);
    if (!db)
        return Status::failure(db.error());
    return execute(db->get(), "PRAGMA wal_checkpoint(TRUNCATE)");
}

} // namespace tvx::db
