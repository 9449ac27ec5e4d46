/*
 * Accepts handheld connections and takes at most one request line from each. A new connection goes
 * from acceptPending, which checks the peer against the allow-list, to serve, which feeds arriving
 * bytes to a line reader until it leaves the Reading state or the timer fires. Everything runs
 * through signals on the owner's event loop, so no call here waits for the network. The allow-list
 * and read timeout are consulted per connection, so a change applies to later connections.
 */
#include "backoffice/reports/forms/pda/PdaPrintServer.h"

#include "backoffice/reports/rules/pda/PdaLineReader.h"
#include "backoffice/reports/rules/pda/PdaServerSettings.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace tvx::reports {

namespace {

// An IPv4 peer on a dual-stack socket can appear as an IPv4-mapped IPv6 address. Converting it
// back gives the plain dotted form, so the allow-list and the messages see one spelling per peer.
QString peerText(const QTcpSocket &socket)
{
    const QHostAddress peer = socket.peerAddress();
    bool isIpv4 = false;
    const quint32 ipv4 = peer.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4).toString() : peer.toString();
}

} // namespace

PdaPrintServer::PdaPrintServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &PdaPrintServer::acceptPending);
}

Status PdaPrintServer::listen(const QString &address, const QString &port)
{
    // QTcpServer refuses to listen while it is already listening. Stopping first also means that a
    // bad address or port leaves the server stopped, not running on its old address.
    stop();
    const QHostAddress host(address.trimmed());
    if (host.isNull())
        return Status::failure(QStringLiteral("\"%1\" is not an IP address.").arg(address));
    const Result<quint16> number = PdaPortNumber(port);
    if (!number)
        return Status::of(number);
    if (!m_server->listen(host, *number))
        return Status::failure(QStringLiteral("Cannot listen on %1:%2: %3").arg(address, port, m_server->errorString()));
    return {};
}

void PdaPrintServer::stop()
{
    // Closing ends only the accepting. A socket already handed to serve runs on until its line is
    // in or its timer fires.
    if (m_server->isListening())
        m_server->close();
}

bool PdaPrintServer::isListening() const { return m_server->isListening(); }

quint16 PdaPrintServer::serverPort() const { return m_server->serverPort(); }

void PdaPrintServer::acceptPending()
{
    // Several connections may be waiting by the time the slot runs, so the queue is drained.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        const QString peer = peerText(*socket);
        if (!m_allowList.allows(peer)) {
            emit connectionDropped(QStringLiteral("%1 refused: not in the allowed peers").arg(peer));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        serve(socket);
    }
}

void PdaPrintServer::serve(QTcpSocket *socket)
{
    // Shared by the handlers below, which outlive this call; it goes when the last of them is
    // disconnected.
    auto reader = std::make_shared<PdaLineReader>();
    auto *timeout = new QTimer(socket);
    timeout->setSingleShot(true);
    // Kept as text because a closed socket no longer knows its peer address.
    const QString peer = peerText(*socket);

    // Runs once per connection: when the line is complete, refused, cut off or late.
    const auto conclude = [this, socket, timeout, reader, peer](PdaLineReader::State state) {
        if (state == PdaLineReader::State::Reading)
            return;
        timeout->stop();
        // Without this, abort() would emit disconnected into the handler below and conclude a
        // second time.
        socket->disconnect(this);
        // A complete but empty line closes the connection with neither signal.
        if (state == PdaLineReader::State::Complete && !reader->line().isEmpty())
            emit lineReceived(reader->line());
        else if (state == PdaLineReader::State::Refused)
            emit connectionDropped(QStringLiteral("%1 dropped: %2").arg(peer, reader->refusal()));
        socket->abort();
        socket->deleteLater();
    };
    connect(socket, &QTcpSocket::readyRead, this, [socket, reader, conclude] { conclude(reader->feed(socket->readAll())); });
    connect(socket, &QTcpSocket::disconnected, this, [socket, reader, conclude] {
        // Bytes that came with the close are still to be read.
        const PdaLineReader::State state = reader->feed(socket->readAll());
        // If the last bytes still leave the line open, finish() decides what the unfinished text
        // counts as.
        conclude(state == PdaLineReader::State::Reading ? reader->finish() : state);
    });
    connect(timeout, &QTimer::timeout, this, [this, socket, peer] {
        socket->disconnect(this);
        emit connectionDropped(
            QStringLiteral("%1 dropped: no complete request within %2 ms").arg(peer).arg(m_readTimeout.count()));
        socket->abort();
        socket->deleteLater();
    });
    // Started once and not extended by arriving bytes: with 5000 ms, a peer sending one byte a
    // second is still dropped after five seconds.
    timeout->start(m_readTimeout);
    // Bytes may have arrived before the socket was taken.
    if (socket->bytesAvailable() > 0)
        conclude(reader->feed(socket->readAll()));
}

} // namespace tvx::reports
