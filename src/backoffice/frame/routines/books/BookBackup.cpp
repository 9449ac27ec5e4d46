/*
 * Backs up and restores account books, with the questions and messages the operator sees on the
 * way. BackupCurrentBook resolves the typed name through CheckedBackupFile and hands the file to
 * the server. RestoreCurrentBook asks first, closes the program's connection, has
 * KillDatabaseSessions deal with other users and then calls RestoreDatabase, which checks that the
 * file holds an account book before the server touches anything. Once the connection is closed,
 * each way out of RestoreCurrentBook goes through UseDatabase to return to the book.
 */
#include "backoffice/frame/routines/books/BookBackup.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "platform/db/SqliteFileCheck.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tvx::frame {

namespace {

const QString RestoreRefusedText =
    QStringLiteral("Account book restored unsuccessfully! Please make sure no one is using the account book.");

// Progress is optional: an unset callback is skipped, as calling an empty function would throw.
void step(const ProgressStep &progress, int percent)
{
    if (progress)
        progress(percent);
}

void switchPoll(const MessagePollSwitch &messagePoll, bool on)
{
    if (messagePoll)
        messagePoll(on);
}

// The program goes on with the book after a refused or failed restore, so a failed return to
// the book is told along with the restore's own message.
QString withReturnToBook(QString text, const Status &back)
{
    if (!back)
        text += QLatin1Char('\n') + back.error();
    return text;
}

// Puts the restore's reason and a failed return to the book into one message, so the operator does
// not have to answer two in a row.
void showRestoreFailure(MessagePresenter &messages, const QString &reason, const Status &back)
{
    Message message = RestoreFailureMessage(reason);
    message.text = withReturnToBook(message.text, back);
    messages.show(message);
}

Status notAnAccountBook(const QString &file)
{
    return Status::failure(QStringLiteral("The file %1 is not a backup of an account book.").arg(file));
}

// A PostgreSQL archive tells its tables in its table of contents; listing it reads no data.
Status checkDumpIsAccountBook(const QString &file)
{
    // Looked up on the search path first, so that a missing program gets a clear message instead
    // of a failed start.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pg_restore"));
    if (program.isEmpty())
        return Status::failure(QStringLiteral("The program pg_restore is not installed."));
    QProcess process;
    // With no input to read, pg_restore cannot sit waiting for someone to type.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, {QStringLiteral("--list"), file});
    if (!process.waitForStarted())
        return Status::failure(QStringLiteral("The program pg_restore cannot be started: %1").arg(process.errorString()));
    // -1 waits without a limit; the default would give up after 30 seconds on a slow listing.
    process.waitForFinished(-1);
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return Status::failure(QStringLiteral("pg_restore failed: %1")
                                   .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
    // Matches an entry such as "TABLE public xtupgrade" in any case. "TABLE DATA public xtupgrade"
    // does not match, as just one word may stand between TABLE and the name, and the closing word
    // boundary rules out "xtupgrade_old".
    static const QRegularExpression versionTable(QStringLiteral("\\bTABLE\\s+\\S+\\s+xtupgrade\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    if (!versionTable.match(QString::fromLocal8Bit(process.readAllStandardOutput())).hasMatch())
        return notAnAccountBook(file);
    return {};
}

// Restoring a foreign file over a book would leave a catalog the program cannot work on.
Status checkIsAccountBook(const QString &file)
{
    // Chooses the check by the file's format, not by the kind of server, because a PostgreSQL
    // server can also be given an SQLite copy. Only the SQLite case goes on below the switch.
    switch (db::backupFormatOf(file)) {
    case db::BackupFormat::Unknown:
        return {};  // the server refuses it with its own reason
    case db::BackupFormat::PostgresDump:
        return checkDumpIsAccountBook(file);
    case db::BackupFormat::Sqlite:
        break;
    }
    db::ConnectionParams params;
    params.kind = db::ServerKind::Sqlite;
    params.sqliteFile = file;
    // Looking into the backup must not change it.
    params.readOnly = true;
    db::Connection connection(params);
    if (auto st = connection.open(); !st)
        return st;
    const auto tables = connection.tableNames();
    if (!tables)
        return Status::failure(tables.error());
    // The version table serves as the mark of an account book, the same table
    // checkDumpIsAccountBook looks for in a dump.
    if (!tables->contains(QStringLiteral("XTUpgrade"), Qt::CaseInsensitive))
        return notAnAccountBook(file);
    return {};
}

} // namespace

QString DefaultBackupFolder(const db::Server &server)
{
    // SQLite backups go by default to the server's own data folder, those of other servers to the
    // program's.
    return server.kind() == db::ServerKind::Sqlite ? server.params().dataFolder : DataFolder();
}

Status BackupDatabase(const db::Server &server, const QString &database, const QString &file)
{
    return server.backup(database, file);
}

Status RestoreDatabase(const db::Server &server, const QString &file, const QString &database, RestoreTarget target)
{
    // Comes before the server is called, so a refused file leaves the existing book as it was.
    if (Status st = checkIsAccountBook(file); !st)
        return st;
    // Only a PostgreSQL server reads the schema: it builds the book before an SQLite copy's rows arrive.
    const QString schema = server.kind() == db::ServerKind::Postgres ? accountdb::portableSchemaDdl() : QString();
    return server.restore(file, database, target == RestoreTarget::ExistingBook, schema);
}

Message RestoreFailureMessage(const QString &reason)
{
    return {QStringLiteral("Error"), QStringLiteral("Account book restored unsuccessfully!Reason: ") + reason,
            MessageIcon::Error};
}

// True means that nobody else is on the book and the restore may go on; false means it is still in
// use or the operator declined; a failure means the sessions could not be looked up or ended.
Result<bool> KillDatabaseSessions(const db::Server &server, const QString &database, MessagePresenter &messages)
{
    const auto others = server.hasOtherConnections(database);
    if (!others)
        return others;
    if (!*others)
        return true;
    // An SQLite book in use is refused without a question; the offer to disconnect others is made
    // for server databases only.
    if (server.kind() == db::ServerKind::Sqlite)
        return false;
    const Message question{QStringLiteral("Hint"),
                           QStringLiteral("Others are using this account-book,you have to disconnet it when restore "
                                          "the databse.\n Are you sure to disconnt it?"),
                           MessageIcon::Information, MessageButtons::YesNo, MessageAnswer::No};
    // Any answer other than Yes leaves the other sessions alone.
    if (messages.show(question) != MessageAnswer::Yes)
        return false;
    if (Status ended = server.endOtherConnections(database); !ended)
        return Result<bool>::failure(ended.error());
    return true;
}

// Turns the typed name into a full path, or shows why it cannot and returns nothing. Whether the
// file itself exists is not checked, since a backup has yet to create it.
std::optional<QString> CheckedBackupFile(const db::Server &server, const QString &name, MessagePresenter &messages)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        messages.show(HintBoxMessage(QStringLiteral("Please input the backup name!")));
        return std::nullopt;
    }
    const QFileInfo typed(trimmed);
    // A bare name such as "May.dat" has the path "." and goes into the default folder, which is
    // created when missing.
    if (!typed.isAbsolute() && typed.path() == QLatin1String(".")) {
        const QString folder = DefaultBackupFolder(server);
        QDir().mkpath(folder);
        return QDir(folder).filePath(typed.fileName());
    }
    // A name with a folder is treated more strictly: "old/May.dat" is looked for under the default
    // folder, an absolute path is kept, and in both cases the folder must already exist.
    const QFileInfo file(QDir(DefaultBackupFolder(server)).filePath(trimmed));
    if (!QFileInfo(file.absolutePath()).isDir()) {
        messages.show(ErrorBoxMessage(QStringLiteral("The file path you input does not exist!")));
        return std::nullopt;
    }
    return file.absoluteFilePath();
}

QString BackupNameOfChosenFile(const QString &chosen)
{
    // Nothing chosen stays empty instead of becoming ".dat". "May" becomes "May.dat", while
    // "May.DAT" is kept as it is.
    if (chosen.isEmpty() || chosen.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".dat");
}

BookFileOutcome BackupCurrentBook(const db::Server &server, const QString &dbName, const QString &name,
                                  MessagePresenter &messages, const ProgressStep &progress)
{
    const auto file = CheckedBackupFile(server, name, messages);
    if (!file)
        return BookFileOutcome::NameRefused;
    step(progress, 20);
    const Status st = BackupDatabase(server, dbName, *file);
    // Set before the outcome is looked at, so the progress is complete on failure too and does not
    // hang at 20 behind the message.
    step(progress, 100);
    if (!st) {
        messages.show(
            ErrorBoxMessage(QStringLiteral("Account book backup doesn't succeed!,backuping  via Server.\n") + st.error()));
        return BookFileOutcome::Failed;
    }
    messages.show(HintBoxMessage(QStringLiteral("Account book backup succeed!")));
    return BookFileOutcome::Done;
}

BookFileOutcome RestoreCurrentBook(const db::Server &server, db::Connection &connection, const QString &dbName,
                                   const QString &name, MessagePresenter &messages, const ProgressStep &progress,
                                   const MessagePollSwitch &messagePoll)
{
    if (!AskYesNo(messages, QStringLiteral("Hint"),
                  QStringLiteral("Warning:Make sure weather you want to renew or not,because the renewed data\n Are "
                                 "you sure to restore?")))
        return BookFileOutcome::Declined;
    // Checked while the connection is still open, so a refused name ends the restore without the
    // book having been left.
    const auto file = CheckedBackupFile(server, name, messages);
    if (!file)
        return BookFileOutcome::NameRefused;
    step(progress, 20);
    // The program's own connection has to go before other users are looked for and the database is
    // replaced under it.
    connection.close();
    const auto ended = KillDatabaseSessions(server, dbName, messages);
    if (!ended || !*ended) {
        step(progress, 100);
        const Status back = UseDatabase(connection, dbName);
        // A result that holds false means the book is still in use, which has a fixed text; a
        // failed result brings its own reason.
        if (ended)
            messages.show(ErrorBoxMessage(withReturnToBook(RestoreRefusedText, back)));
        else
            showRestoreFailure(messages, ended.error(), back);
        return BookFileOutcome::Refused;
    }
    step(progress, 60);
    // Polling for messages needs the book, which is being replaced from here on. It is switched on
    // again only after a failed restore, because after a good one the program ends.
    switchPoll(messagePoll, false);
    const Status restored = RestoreDatabase(server, *file, dbName, RestoreTarget::ExistingBook);
    step(progress, 100);
    // Back on the book either way: the program still writes its exit to the log after a restore.
    if (restored) {
        ignoreResult(UseDatabase(connection, dbName), "the program ends next; only its exit entry in the log needs "
                                                      "the book, and that entry shows its own failure");
        messages.show(HintBoxMessage(QStringLiteral("Account book restored successfully!Exit the system after "
                                                    "restoring account book, and then enter again!")));
        return BookFileOutcome::Done;
    }
    // UseDatabase runs as an argument, so the program is back on the book before the message
    // appears and a failed return can be told in it.
    showRestoreFailure(messages, restored.error(), UseDatabase(connection, dbName));
    switchPoll(messagePoll, true);
    return BookFileOutcome::Failed;
}

} // namespace tvx::frame
