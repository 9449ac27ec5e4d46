#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace tvx::test {

// Waits until `done` holds, handling events meanwhile; false once `limitMs` have passed.
bool waitUntil(const std::function<bool()> &done, int limitMs = 10000);

// An X server of its own for a test or benchmark (Xvfb on a free display number), with
// openbox on it when asked. DISPLAY names it while the session lives.
class XSession {
public:
    enum class Manager { Bare, Openbox }; // Bare: no window manager

    // Null with `why` set when no X server could start.
    static std::unique_ptr<XSession> start(Manager manager, QString *why);
    ~XSession();

    QString display() const { return m_display; }
    // The environment for programs of the session: its display, the X platform plugin, and
    // settings and sockets in a folder of its own.
    QProcessEnvironment environment() const;
    QString home() const { return m_home.path(); }

private:
    XSession() = default;
    bool startServer(int number);
    bool startOpenbox();

    QString m_display;
    QByteArray m_oldDisplay;
    QTemporaryDir m_home;
    QProcess m_server;
    QProcess m_manager;
};

} // namespace tvx::test
