/*
 * Works out when the open book's scheduled backup is due, claims that slot and runs the backup.
 * RunDueBackup shows the whole path: TakeDueBackup reads the schedule row, finds the latest slot
 * and claims it, BackUpIntoSlotFile writes the file and RecordBackupRun logs the outcome.
 * LastBackUp in XTBackUp is the state that programs on the same book share, and it is set before
 * the backup starts. The three steps can also be called one by one, in that order, with the middle
 * one away from the connection's thread.
 */
#include "backoffice/frame/routines/books/BackupSchedule.h"

#include "accountdb/BookCatalog.h"
#include "accountdb/SchemaTable.h"
#include "backoffice/frame/routines/books/BookBackup.h"
#include "backoffice/frame/routines/desk/OperationLog.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "platform/db/ValueCompare.h"
#include "shared/routines/RowWriting.h"

#include <QDir>
#include <QFileInfo>

namespace tvx::frame {

namespace {

const QString BackUpTable = QStringLiteral("XTBackUp");

// Null and unconvertible values both become an invalid date and time, which the schedule code
// reads as "no time set" or "never backed up".
QDateTime dateTimeOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    const auto converted = db::valueForField(value, QMetaType::QDateTime);
    return converted ? converted->toDateTime() : QDateTime();
}

// Any type other than weekly counts as daily and ignores BackNum. With BackNum 34 (Monday 2 +
// Friday 32) a Wednesday, bit 8, gives 0 and is no backup day.
bool isBackupDay(const BackupScheduleRow &schedule, const QDate &day)
{
    return schedule.BackType != BackupEveryWeek || (schedule.BackNum & WeekdayBit(day.dayOfWeek())) != 0;
}

// A path that is already absolute passes through unchanged; a relative one is placed under the
// default folder.
QString absoluteBackupPath(const db::Server &server, const QString &pathFile)
{
    return QDir(DefaultBackupFolder(server)).absoluteFilePath(pathFile.trimmed());
}

} // namespace

// The modulo turns Sunday's 7 into 0 and so into bit 1; without it Sunday would get 128.
int WeekdayBit(int dayOfWeek) { return 1 << (dayOfWeek % 7); }

QDateTime LatestBackupSlot(const BackupScheduleRow &schedule, const QDateTime &now)
{
    if (!schedule.used || !schedule.BackTime.isValid() || !now.isValid())
        return {};
    // A week back reaches every weekday once.
    for (int back = 0; back <= 7; ++back) {
        const QDate day = now.date().addDays(-back);
        const QDateTime slot(day, schedule.BackTime);
        // The slot must have been reached, which is why the loop goes back seven days and not six.
        // On a Monday at 10:00 with a Monday backup at 22:00, today's slot is still ahead and only
        // the seventh day back yields last Monday's.
        if (slot <= now && isBackupDay(schedule, day))
            return slot;
    }
    return {};
}

bool IsBackupDue(const BackupScheduleRow &schedule, const QDateTime &now)
{
    const QDateTime slot = LatestBackupSlot(schedule, now);
    // The comparison is strict because a claimed slot is stored as LastBackUp itself: once they
    // are equal, the slot is no longer due. A schedule that has never run is due as soon as it has
    // a slot.
    return slot.isValid() && (!schedule.LastBackUp.isValid() || schedule.LastBackUp < slot);
}

Status EnsureBackupTable(db::Connection &connection)
{
    const auto exists = TableExists(connection, BackUpTable);
    if (!exists)
        return Status::failure(exists.error());
    if (*exists)
        return {};
    // The table's definition is translated into the dialect of the connected server before it
    // runs.
    return connection.executeScript(connection.dialect().translateDdl(accountdb::tableSchemaDdl(BackUpTable)));
}

Result<std::optional<BackupScheduleRow>> ReadBackupSchedule(db::Connection &connection)
{
    using R = Result<std::optional<BackupScheduleRow>>;
    // Asked first because a query on a missing table would be an error, while a book without the
    // table simply has no schedule.
    const auto exists = TableExists(connection, BackUpTable);
    if (!exists)
        return R::failure(exists.error());
    if (!*exists)
        return R(std::nullopt);
    const auto rows = connection.query(QStringLiteral(
        "SELECT Id, PathFile, BackTime, BackType, BackNum, used, LastBackUp FROM XTBackUp ORDER BY Id LIMIT 1"));
    if (!rows)
        return R::failure(rows.error());
    if (rows->isEmpty())
        return R(std::nullopt);
    BackupScheduleRow row;
    row.Id = rows->value(QStringLiteral("Id")).toInt();
    row.PathFile = rows->text(QStringLiteral("PathFile"));
    // Only the time of day counts; the date stored with it is dropped. A null leaves the time
    // invalid, and LatestBackupSlot then finds no slot.
    row.BackTime = dateTimeOf(rows->value(QStringLiteral("BackTime"))).time();
    row.BackType = rows->value(QStringLiteral("BackType")).toInt();
    row.BackNum = rows->value(QStringLiteral("BackNum")).toInt();
    // A null `used` counts as switched on; only a stored 0 stops the schedule.
    row.used = rows->isNull(QStringLiteral("used")) || rows->value(QStringLiteral("used")).toInt() != 0;
    row.LastBackUp = dateTimeOf(rows->value(QStringLiteral("LastBackUp")));
    return R(row);
}

Status SaveBackupSchedule(db::Connection &connection, const QString &dbName, const BackupScheduleRow &schedule)
{
    db::Transaction tx(connection);
    if (!tx.started())
        return tx.beginStatus();
    // The time is passed as six digits, so 22:05 becomes 220500.
    const auto called = connection.callProcedure(
        QStringLiteral("P_BackUp"), {{QStringLiteral("DatabaseName"), dbName},
                                     {QStringLiteral("PathFile"), schedule.PathFile.trimmed()},
                                     {QStringLiteral("BackTime"), schedule.BackTime.toString(QStringLiteral("HHmmss"))},
                                     {QStringLiteral("BackType"), schedule.BackType},
                                     {QStringLiteral("BackNum"), schedule.BackNum == 0 ? 1 : schedule.BackNum},
                                     {QStringLiteral("USed"), schedule.used ? 1 : 0}});
    if (!called)
        return Status::failure(called.error());
    return tx.commit();
}

BackupPathCheck CheckBackupPath(const db::Server &server, const QString &pathFile)
{
    const QString path = pathFile.trimmed();
    if (path.isEmpty())
        return BackupPathCheck::Empty;
    if (!path.contains(QLatin1Char('/')))
        return BackupPathCheck::NoFolder;
    // A path that ends with "/" is the folder itself; otherwise its last part is made when
    // the first backup runs.
    const QString absolute = absoluteBackupPath(server, path);
    // For "/data/books/daily" the folder checked is "/data/books", as "daily" may still be
    // missing; for "/data/books/" it is that folder itself.
    const QString folder = path.endsWith(QLatin1Char('/')) ? absolute : QFileInfo(absolute).absolutePath();
    return QFileInfo(folder).isDir() ? BackupPathCheck::Ok : BackupPathCheck::FolderMissing;
}

QString BackupScheduleFolder(const db::Server &server, const QString &pathFile)
{
    return QDir::cleanPath(absoluteBackupPath(server, pathFile));
}

QString ScheduledBackupFile(const QString &folder, const QString &dbName, const QDateTime &slot)
{
    // Named after the slot and not the moment of the run: a 22:00 slot caught up the next morning
    // still ends in "_2200.dat".
    return QDir(folder).filePath(QStringLiteral("%1_%2.dat").arg(dbName, slot.toString(QStringLiteral("yyyyMMdd_HHmm"))));
}

Result<std::optional<QString>> TakeDueBackup(const db::Server &server, db::Connection &connection,
                                             const QString &dbName, const QDateTime &now)
{
    using R = Result<std::optional<QString>>;
    // While the program changes books the connection may be on another book for a moment.
    if (accountdb::bookCatalogName(connection).compare(dbName, Qt::CaseInsensitive) != 0)
        return std::optional<QString>();
    const auto schedule = ReadBackupSchedule(connection);
    if (!schedule)
        return R::failure(schedule.error());
    if (!*schedule || !IsBackupDue(**schedule, now))
        return std::optional<QString>();
    const BackupScheduleRow &row = **schedule;
    // Uses the same row and the same `now` as the check above, so it is the valid slot that was
    // found due.
    const QDateTime slot = LatestBackupSlot(row, now);
    // Taken by one update, so that of several programs on the book only the first backs up.
    const auto taken = connection.execute(
        QStringLiteral("UPDATE XTBackUp SET LastBackUp = :Slot WHERE Id = :Id AND (LastBackUp IS NULL OR LastBackUp < :Slot)"),
        {{QStringLiteral("Slot"), slot}, {QStringLiteral("Id"), row.Id}});
    if (!taken)
        return R::failure(taken.error());
    // No row changed means that another program claimed the slot between the read and this update.
    if (*taken == 0)
        return std::optional<QString>();
    return std::optional<QString>(ScheduledBackupFile(BackupScheduleFolder(server, row.PathFile), dbName, slot));
}

Status BackUpIntoSlotFile(const db::Server &server, const QString &dbName, const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    // Makes missing parent folders too and succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        return Status::failure(QStringLiteral("The folder %1 cannot be created.").arg(folder));
    return BackupDatabase(server, dbName, file);
}

// Keeps two results apart: `outcome` tells how the backup went, `log` whether its log row was
// written, so a failed log entry does not turn a good backup into a failed one.
ScheduledBackupRun RecordBackupRun(db::Connection &connection, const QString &userName, const QString &file,
                                   const Status &backup)
{
    ScheduledBackupRun run;
    run.outcome = backup ? ScheduledBackupRun::Outcome::Done : ScheduledBackupRun::Outcome::Failed;
    run.file = file;
    run.error = backup.error();
    run.log = WriteUserLog(connection, userName,
                           backup ? QStringLiteral("Auto BackUp: %1").arg(file)
                                  : QStringLiteral("Auto BackUp failed: %1 %2").arg(file, backup.error()));
    return run;
}

ScheduledBackupRun RunDueBackup(const db::Server &server, db::Connection &connection, const QString &dbName,
                                const QString &userName, const QDateTime &now)
{
    const auto file = TakeDueBackup(server, connection, dbName, now);
    // No slot was claimed here, so there is no file to name and no log row is written.
    if (!file)
        return {ScheduledBackupRun::Outcome::Failed, {}, file.error(), {}};
    if (!*file)
        return {};
    // The backup is an argument of this call, so it has finished before RecordBackupRun starts
    // writing.
    return RecordBackupRun(connection, userName, **file, BackUpIntoSlotFile(server, dbName, **file));
}

} // namespace tvx::frame
