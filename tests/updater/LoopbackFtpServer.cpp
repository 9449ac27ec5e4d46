/*
 * Runs the FTP server script as a child process and learns its port from the first line it prints.
 * The constructor waits for that line, so the port is known when it returns; if the script does
 * not start or prints no number, the port is 0 and started() is false.
 */
#include "LoopbackFtpServer.h"

namespace tvx::test {

LoopbackFtpServer::LoopbackFtpServer(const QString &root, int bytesPerSecond)
{
    QStringList args{QStringLiteral(TVX_FTP_SERVER_SCRIPT), root};
    if (bytesPerSecond > 0)
        args << QStringLiteral("--throttle") << QString::number(bytesPerSecond);
    // Only the error channel is passed through, so standard output stays readable here for the
    // port line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TVX_SYSTEM_PYTHON), args);
    if (!m_process.waitForStarted(10000))
        return;
    // The loop also ends when the script exits, since no further output can come then.
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(10000);
    m_port = m_process.readLine().trimmed().toInt();
}

LoopbackFtpServer::~LoopbackFtpServer() { kill(); }

updater::FtpEndpoint LoopbackFtpServer::endpoint() const
{
    updater::FtpEndpoint e;
    e.host = QStringLiteral("127.0.0.1");
    e.port = m_port;
    e.user = QStringLiteral("upd");
    e.password = QStringLiteral("secret");
    e.connectTimeoutSeconds = 10;
    e.stallSeconds = 10;
    return e;
}

void LoopbackFtpServer::kill()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

} // namespace tvx::test
