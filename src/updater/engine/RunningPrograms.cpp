/*
 * Finds processes through Linux's /proc and ends them with signals. FindRunningPrograms matches
 * each process's executable link against the install folder; its list suits StopPrograms, which
 * signals in two rounds and lets stillAlive poll after each.
 */
#include "updater/engine/RunningPrograms.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace tvx::updater {

namespace {

// Gives an empty text when the link cannot be read, as for a process that has just ended; the
// caller skips those.
QString executableOf(const QString &pid)
{
    QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    // A replaced or removed program still runs from its old file.
    const QLatin1String deleted(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

bool isAlive(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0)
        return false;
    // A stopped child of ours lingers as a zombie until it is reaped.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The program name stands in parentheses and may hold spaces or ")" itself, so the state
    // letter is sought after the last one: "42 (a) b) Z 1" gives "Z".
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}

QList<RunningProgram> stillAlive(const QList<RunningProgram> &programs, std::chrono::milliseconds within)
{
    const auto deadline = std::chrono::steady_clock::now() + within;
    QList<RunningProgram> alive = programs;
    for (;;) {
        // Checked before the deadline is looked at, so even a zero wait tests each process once.
        alive.removeIf([](const RunningProgram &p) { return !isAlive(p.pid); });
        if (alive.isEmpty() || std::chrono::steady_clock::now() >= deadline)
            return alive;
        QThread::msleep(20);
    }
}

} // namespace

QList<RunningProgram> FindRunningPrograms(const QString &installFolder)
{
    const QString root = QDir(installFolder).canonicalPath() + u'/';
    const QString self = QString::number(::getpid());
    QList<RunningProgram> found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool numeric = false;
        const qint64 id = pid.toLongLong(&numeric);
        if (!numeric || pid == self)
            continue;
        const QString exe = executableOf(pid);
        // The slash at the end of root keeps /opt/app from matching /opt/app2/tool.
        if (!exe.isEmpty() && exe.startsWith(root))
            found.append({id, exe});
    }
    return found;
}

Status StopPrograms(const QList<RunningProgram> &programs, std::chrono::milliseconds grace)
{
    for (const RunningProgram &p : programs)
        ::kill(pid_t(p.pid), SIGTERM);
    QList<RunningProgram> alive = stillAlive(programs, grace);
    for (const RunningProgram &p : alive)
        ::kill(pid_t(p.pid), SIGKILL);
    // SIGKILL may take effect a moment after the call returns, hence a second wait.
    alive = stillAlive(alive, std::chrono::seconds(2));
    if (alive.isEmpty())
        return {};
    return Status::failure(QStringLiteral("%1 (process %2) could not be stopped.")
                               .arg(alive.first().executable).arg(alive.first().pid));
}

} // namespace tvx::updater
