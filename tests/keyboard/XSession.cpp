/*
 * Runs a private X server, and openbox on request, as child processes. start() looks for a free
 * display number, startServer() points this process's DISPLAY at it and waits until a connection
 * succeeds, and startOpenbox() then waits for the manager to do its work. The destructor stops
 * both and puts the former DISPLAY back, so sessions in one process must not overlap.
 */
#include "keyboard/XSession.h"

#include "platform/x11/ActiveWindow.h"
#include "platform/x11/XDisplay.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <unistd.h>

namespace tvx::test {

bool waitUntil(const std::function<bool()> &done, int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    // The condition is asked before the deadline, so it is tried at least once even with a limit
    // of zero.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

std::unique_ptr<XSession> XSession::start(Manager manager, QString *why)
{
    std::unique_ptr<XSession> session(new XSession);
    session->m_oldDisplay = qgetenv("DISPLAY");
    // Several test programs run at once: each takes the first free number after its own.
    const int first = 200 + getpid() % 500;
    // Up to 40 numbers are tried. Process 12345 starts at 200 + 345 = 545 and goes up to 584.
    for (int number = first; number < first + 40; ++number) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        // Another program can take the number after the lock file was looked for; the server then
        // fails to start and the next number gets its turn.
        if (!session->startServer(number))
            continue;
        if (manager == Manager::Openbox && !session->startOpenbox()) {
            *why = QStringLiteral("openbox did not start on %1").arg(session->m_display);
            return nullptr;
        }
        return session;
    }
    *why = QStringLiteral("no Xvfb could start (is xvfb installed?)");
    return nullptr;
}

bool XSession::startServer(int number)
{
    m_display = QStringLiteral(":%1").arg(number);
    // -noreset keeps the server from resetting when its last client leaves, as happens after the
    // connection probe below.
    m_server.start(QStringLiteral("Xvfb"), {m_display, "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"});
    if (!m_server.waitForStarted(5000))
        return false;
    // Must come before the wait, because XDisplay::open() is given no display name. The wait also
    // ends when the server exits, so a taken number does not cost the whole time limit.
    qputenv("DISPLAY", m_display.toLocal8Bit());
    const bool up = waitUntil([this] {
        return m_server.state() != QProcess::Running || x11::XDisplay::open().ok();
    }) && m_server.state() == QProcess::Running;
    if (!up) {
        m_server.kill();
        m_server.waitForFinished();
    }
    return up;
}

bool XSession::startOpenbox()
{
    // No key bindings of the manager's own (Win+D, Alt+F4 must reach the target); a click
    // focuses and raises, as on a terminal.
    const QString config = m_home.filePath(QStringLiteral("rc.xml"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(R"(<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <keyboard/>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
</openbox_config>
)");
    file.close();
    m_manager.setProcessEnvironment(environment());
    m_manager.start(QStringLiteral("openbox"), {"--config-file", config});
    if (!m_manager.waitForStarted(5000))
        return false;
    auto display = x11::XDisplay::open();
    if (!display)
        return false;
    x11::ActiveWindow active(**display);
    // A started process is not yet a working manager, so this waits until it is seen keeping the
    // active window.
    return waitUntil([&] { return active.managerKeepsActive(); });
}

XSession::~XSession()
{
    // The manager goes first, while the server it is connected to still runs.
    for (QProcess *process : {&m_manager, &m_server}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished();
        }
    }
    qputenv("DISPLAY", m_oldDisplay);
}

QProcessEnvironment XSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("TMPDIR"), m_home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    return env;
}

} // namespace tvx::test
