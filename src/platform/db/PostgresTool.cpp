/*
 * Builds the command line and environment of a PostgreSQL client program, runs it to its end and
 * turns the outcome into a Status. The executable is looked up first, the connection options go
 * ahead of the caller's own arguments, and whatever the child writes to its error output becomes
 * the text of a failure.
 */
#include "platform/db/PostgresTool.h"

#include "platform/db/Server.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace tvx::db {

Status runPostgresTool(const QString &program, const ServerParams &server, const QString &database,
                       const QStringList &arguments)
{
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return Status::failure(QStringLiteral("The program %1 is not installed.").arg(program));
    QStringList args;
    // Without a host or user the option is left out, so the program falls back to its own
    // defaults, such as PGHOST or the local socket.
    if (!server.host.isEmpty())
        args << QStringLiteral("--host=") + server.host;
    args << QStringLiteral("--port=") + QString::number(server.port);
    if (!server.user.isEmpty())
        args << QStringLiteral("--username=") + server.user;
    // With --no-password the program fails when a password is missing, instead of prompting for
    // one that nobody could type.
    args << QStringLiteral("--no-password") << QStringLiteral("--dbname=") + database << arguments;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!server.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), server.password);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(ConnectionParams().connectTimeoutSeconds));

    QProcess process;
    process.setProcessEnvironment(env);
    // A child that reads its input gets end of file at once rather than waiting; the error output
    // stays piped, to be read after the exit.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(executable, args);
    if (!process.waitForStarted())
        return Status::failure(QStringLiteral("The program %1 cannot be started: %2").arg(program, process.errorString()));
    // Backups of big books take as long as they take.
    process.waitForFinished(-1);
    // The exit code means something only after a normal exit, so a crash is tested for first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString output = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return Status::failure(QStringLiteral("%1 failed: %2")
                                   .arg(program, output.isEmpty() ? process.errorString() : output));
    }
    return {};
}

} // namespace tvx::db
