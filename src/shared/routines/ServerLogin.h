#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Result.h"
#include "shared/routines/HostedServer.h"

#include <QString>

namespace tvx::frame {

// How an attempt to reach a server ended: opened, or refused with the server's own reason
// (a wrong password, an unknown catalog), which the operator needs to put the settings right.
struct ConnectOutcome {
    bool opened = false;
    QString refusal;
    explicit operator bool() const { return opened; }
    static ConnectOutcome refused(const QString &reason) { return {false, reason}; }
};

// Reopens the connection on the catalog of the server (on a PostgreSQL server an empty
// catalog means the server's maintenance database; the embedded server has no connection
// without a catalog). Not opened when the server refused; a failure when the hosted name
// could not be resolved. hostedDBName receives the resolution's database.
Result<ConnectOutcome> OpenServerConnection(db::Connection &connection, const ServerLogin &given,
                                            const HostedServerSettings &hosted, const QString &dataRoot,
                                            QString &hostedDBName);

// Opens and closes a throw-away connection (with an empty catalog on the embedded server:
// whether its data folder can be used), with a shorter time-out than a real one.
Result<ConnectOutcome> TestServerLogin(const ServerLogin &given, const HostedServerSettings &hosted,
                                       const QString &dataRoot, QString &hostedDBName);

// Whether the connection still answers (a probe query on JBUser).
bool IsConnectionAlive(db::Connection &connection);

} // namespace tvx::frame
