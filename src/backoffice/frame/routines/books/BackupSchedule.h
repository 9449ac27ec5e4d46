#pragma once

#include "platform/db/Result.h"

#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace tvx::db {
class Connection;
class Server;
}

namespace tvx::frame {

// The scheduled backup of the open book, kept in the first row of XTBackUp and carried out by
// the back office's backup timer while the program runs. The codes are those of the server
// agents' schedules.

inline constexpr int BackupEveryDay = 4;
inline constexpr int BackupEveryWeek = 8;

// The bit of a weekday in BackNum: Sunday 1, Monday 2, Tuesday 4, ... Saturday 64. `dayOfWeek`
// counts as QDate does, Monday 1 to Sunday 7.
int WeekdayBit(int dayOfWeek);

struct BackupScheduleRow {
    int Id = 0;                  // 0 while the table has no row
    QString PathFile;            // the folder of the backup files
    QTime BackTime;              // the time of day
    int BackType = BackupEveryDay;
    int BackNum = 1;             // weekday bits of a weekly backup
    bool used = true;            // false: stopped
    QDateTime LastBackUp;        // the latest slot a program took; invalid when none
};

// The latest moment at or before `now` at which the schedule backs up; invalid when it never
// does (stopped, no time, a weekly schedule without weekdays).
QDateTime LatestBackupSlot(const BackupScheduleRow &schedule, const QDateTime &now);

// True when a slot has come that no program has taken yet. Only the latest slot counts: a
// program that did not run over several slots backs up once when it runs again.
bool IsBackupDue(const BackupScheduleRow &schedule, const QDateTime &now);

// Creates XTBackUp when the book has no table of that name (books older than the table);
// an existing table is left as it is.
Status EnsureBackupTable(db::Connection &connection);

// The first row of XTBackUp; nothing when the book has no such table or no row.
Result<std::optional<BackupScheduleRow>> ReadBackupSchedule(db::Connection &connection);

// Stores the schedule of the book `dbName` through the book's P_BackUp. A BackNum of 0
// becomes 1 (Sunday).
Status SaveBackupSchedule(db::Connection &connection, const QString &dbName, const BackupScheduleRow &schedule);

// The checks of the path the operator typed for the schedule, in the order the window asks.
enum class BackupPathCheck {
    Empty,          // nothing typed
    NoFolder,       // a bare name: the backups go to a folder of that name in DefaultBackupFolder
    FolderMissing,  // the folder the path lies in does not exist on this computer
    Ok,
};
BackupPathCheck CheckBackupPath(const db::Server &server, const QString &pathFile);

// The folder the schedule's backups go into: PathFile, taken from DefaultBackupFolder when
// it is relative (so a bare name is a folder there).
QString BackupScheduleFolder(const db::Server &server, const QString &pathFile);

// The backup file of one slot: "<folder>/<dbName>_yyyyMMdd_HHmm.dat".
QString ScheduledBackupFile(const QString &folder, const QString &dbName, const QDateTime &slot);

struct ScheduledBackupRun {
    enum class Outcome { NotDue, Done, Failed };
    Outcome outcome = Outcome::NotDue;
    QString file;
    QString error;
    Status log;  // the run's log row, written for every run
};

// One look of the backup timer at `now` (the database's clock) while the connection is on the
// book `dbName`: when a slot is due and this program is the first to take it, the slot is
// taken and the file of its backup returned. A slot is taken once by
// whichever program comes first; a failed backup does not run again before the next slot.
// Nothing when no slot is due for this program.
Result<std::optional<QString>> TakeDueBackup(const db::Server &server, db::Connection &connection,
                                             const QString &dbName, const QDateTime &now);

// The backup of a taken slot into its file, the folder made first. Opens connections of its
// own, so it may run on a worker thread.
Status BackUpIntoSlotFile(const db::Server &server, const QString &dbName, const QString &file);

// The run of a taken slot's backup into the operation log for `userName`.
ScheduledBackupRun RecordBackupRun(db::Connection &connection, const QString &userName, const QString &file,
                                   const Status &backup);

// Takes a due slot, backs the book up into its file and records the run, all on the caller's
// thread. Shows nothing: a log row that cannot be written is in `log`.
ScheduledBackupRun RunDueBackup(const db::Server &server, db::Connection &connection, const QString &dbName,
                                const QString &userName, const QDateTime &now);

} // namespace tvx::frame
