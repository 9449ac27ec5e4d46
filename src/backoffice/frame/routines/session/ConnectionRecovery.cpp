/*
 * Tests whether the connection still answers and otherwise reopens it once, from its own
 * parameters with a changed time-out.
 */
#include "backoffice/frame/routines/session/ConnectionRecovery.h"

#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "platform/db/Connection.h"

namespace tvx::frame {

ConnectionState RecoverConnection(db::Connection &connection)
{
    // A connection already known to be closed is not probed.
    if (connection.isOpen() && IsConnectionAlive(connection))
        return ConnectionState::Alive;
    db::ConnectionParams params = connection.params();
    params.connectTimeoutSeconds = ReconnectTimeoutSeconds;
    return connection.reopen(params) ? ConnectionState::Reconnected : ConnectionState::Lost;
}

} // namespace tvx::frame
