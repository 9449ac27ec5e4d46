#pragma once

#include "updater/engine/UpdaterSettings.h"

#include <QProcess>
#include <QString>

namespace tvx::test {

// The FTP server of the updater's tests: serves `root` on 127.0.0.1 with a port of its own
// while the object lives. `bytesPerSecond` slows its transfers down (0: full speed).
class LoopbackFtpServer {
public:
    explicit LoopbackFtpServer(const QString &root, int bytesPerSecond = 0);
    ~LoopbackFtpServer();

    bool started() const { return m_port > 0; }
    updater::FtpEndpoint endpoint() const;
    int port() const { return m_port; }
    // The server goes away at once, as one that crashes or loses its network.
    void kill();

private:
    QProcess m_process;
    int m_port = 0;
};

} // namespace tvx::test
