/*
 * Lets the first process of a user own a local socket and later ones knock on it. claim() first
 * tries askRunning(), which sends the show request to whoever listens; when no one takes it,
 * claim() listens itself. From then on the handler set up in the constructor turns requests into
 * showRequested(), which needs a running event loop.
 */
#include "keyboard/keys/SingleInstance.h"

#include <QLocalSocket>

#include <unistd.h>

namespace tvx::keyboard {

namespace {

constexpr int AnswerMs = 2000;
const QByteArray ShowRequest = "show\n";

} // namespace

SingleInstance::SingleInstance(QString name, QObject *parent) : QObject(parent), m_name(std::move(name))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket *peer = m_server.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains(ShowRequest))
                    emit showRequested();
                // Hanging up is the answer that waitForDisconnected() in askRunning() waits for.
                peer->disconnectFromServer();
            });
        }
    });
}

QString SingleInstance::defaultName() { return QStringLiteral("tovexkeys-%1").arg(getuid()); }

bool SingleInstance::askRunning()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(AnswerMs))
        return false;
    socket.write(ShowRequest);
    if (!socket.waitForBytesWritten(AnswerMs))
        return false;
    // Once the request is written it counts as delivered: the result is true even when the other
    // side does not hang up within 2000 ms.
    socket.waitForDisconnected(AnswerMs);
    return true;
}

Result<bool> SingleInstance::claim()
{
    if (askRunning())
        return false;
    // Must be set before listen(), which creates the socket with these access rights.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(m_name))
        return true;
    // A keyboard that crashed leaves its socket file behind; no one answered on it above.
    QLocalServer::removeServer(m_name);
    if (m_server.listen(m_name))
        return true;
    return Result<bool>::failure(
        QStringLiteral("The keyboard cannot open its socket %1: %2").arg(m_name, m_server.errorString()));
}

} // namespace tvx::keyboard
