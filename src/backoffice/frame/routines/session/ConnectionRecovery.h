#pragma once

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

enum class ConnectionState {
    Alive,        // the connection answers: whatever went wrong, it was not the connection
    Reconnected,  // it did not answer and opened again
    Lost,         // it did not answer and could not be opened again
};

// Time-out of the one attempt to open a connection that stopped answering.
inline constexpr int ReconnectTimeoutSeconds = 15;

// Run after a failure that no operation handled: probes the connection and, when it does not
// answer, makes one attempt to open it again on the catalog it was on. Operations that were
// running when it broke are not repeated.
ConnectionState RecoverConnection(db::Connection &connection);

} // namespace tvx::frame
