#pragma once

#include "backoffice/reports/rules/pda/PdaAllowList.h"
#include "platform/db/Result.h"

#include <QObject>
#include <QString>

#include <chrono>

class QTcpServer;
class QTcpSocket;

namespace tvx::reports {

// The handheld print server's socket side, on the event loop of the thread that owns it:
// one request line per connection, nothing answered, the connection closed once the line is
// in. A peer outside the allow-list is closed at accept; a line that is too long, not GBK or
// not finished within the read timeout closes its connection, and each says why.
class PdaPrintServer : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultReadTimeout{5000};

    explicit PdaPrintServer(QObject *parent = nullptr);

    // Listens on the address (an address of this computer) and port; a failure names the
    // reason and leaves the server stopped.
    Status listen(const QString &address, const QString &port);
    void stop();
    bool isListening() const;
    quint16 serverPort() const;

    void setAllowList(const PdaAllowList &allowList) { m_allowList = allowList; }
    void setReadTimeout(std::chrono::milliseconds timeout) { m_readTimeout = timeout; }

signals:
    // A non-empty request line, as sent.
    void lineReceived(const QString &line);
    // A connection closed without a request: the peer and why.
    void connectionDropped(const QString &reason);

private:
    void acceptPending();
    void serve(QTcpSocket *socket);

    QTcpServer *m_server;
    PdaAllowList m_allowList;
    std::chrono::milliseconds m_readTimeout = DefaultReadTimeout;
};

} // namespace tvx::reports
