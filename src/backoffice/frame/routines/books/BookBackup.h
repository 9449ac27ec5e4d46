#pragma once

#include "platform/db/Result.h"
#include "shared/routines/MessageBoxes.h"

#include <QString>

#include <functional>
#include <optional>

namespace tvx::db {
class Connection;
class Server;
}

namespace tvx::frame {

// Backup files (".dat") of account books: on the embedded server an SQLite copy of the book,
// on PostgreSQL a pg_dump archive. A PostgreSQL server also restores SQLite copies (the
// template book, books moved over from the embedded server) by building the book's schema
// and copying their rows in.

// The folder that backup names without a folder stand for: the server's data folder, or the
// program's Data folder on PostgreSQL, where pg_dump writes on this computer.
QString DefaultBackupFolder(const db::Server &server);

// Writes a backup of the catalog into the file. Shows nothing.
Status BackupDatabase(const db::Server &server, const QString &database, const QString &file);

enum class RestoreTarget {
    NewBook,       // refused when a catalog of that name exists
    ExistingBook,  // replaced whole once the restore succeeded; refused while others use it
};

// Restores a backup file into the catalog. The file must be a backup of an account book (an
// SQLite file or a PostgreSQL archive with XTUpgrade). Shows nothing; on failure the
// catalog is as it was.
Status RestoreDatabase(const db::Server &server, const QString &file, const QString &database, RestoreTarget target);
// What the windows show of a failed restore: "Account book restored unsuccessfully!Reason: "
// with the reason, titled "Error".
Message RestoreFailureMessage(const QString &reason);

// Ends the other programs' connections to the book, after asking. True when none is left.
// False when the operator declined, or when the embedded server holds them: it cannot end
// another program's hold on a book, so there it refuses without asking. A failure when the
// server could not tell or end them. The question goes to `messages`.
Result<bool> KillDatabaseSessions(const db::Server &server, const QString &database, MessagePresenter &messages);

// The file a backup name typed by the operator stands for: the name with blanks trimmed;
// a bare file name lies in DefaultBackupFolder. Shows "Please input the backup name!"
// for an empty name and "The file path you input does not exist!" for a folder that does
// not exist here (to `messages`), and then gives nothing.
std::optional<QString> CheckedBackupFile(const db::Server &server, const QString &name, MessagePresenter &messages);

// The backup name that a file chosen in the backup window's save dialog stands for: the file
// with ".dat" appended unless its name ends in it already; nothing chosen stays empty.
QString BackupNameOfChosenFile(const QString &chosen);

enum class BookFileOutcome {
    Declined,     // the operator answered No
    NameRefused,  // the name was refused; the window puts the focus on it
    Refused,      // others use the book
    Failed,
    Done,         // after a restore the program must end
};

// Steps of a long backup or restore, for the window's progress bar (percent).
using ProgressStep = std::function<void(int percent)>;
// Stops (false) and starts (true) the main window's book timers, the message poll among them,
// while a restore runs.
using MessagePollSwitch = std::function<void(bool on)>;

// The backup of the open book under the typed name, with its messages to `messages` ("Account
// book backup succeed!" or "Account book backup doesn't succeed!,backuping  via Server." with
// the reason).
BookFileOutcome BackupCurrentBook(const db::Server &server, const QString &dbName, const QString &name,
                                  MessagePresenter &messages, const ProgressStep &progress = {});

// The restore of the open book from the typed name, with its questions and messages to
// `messages`. The
// connection is taken off the book while it is restored (so that it is not one of the
// sessions to end) and put back on it afterwards. Done means the restore succeeded and the
// program must end so that it starts again on the restored book.
BookFileOutcome RestoreCurrentBook(const db::Server &server, db::Connection &connection, const QString &dbName,
                                   const QString &name, MessagePresenter &messages,
                                   const ProgressStep &progress = {}, const MessagePollSwitch &messagePoll = {});

} // namespace tvx::frame
