#pragma once

#include <QString>

namespace tvx::db {

enum class ServerKind { Sqlite, Postgres };

// Connection details travel as separate fields; nothing here is ever assembled into a
// connection string from typed text.
struct ConnectionParams {
    ServerKind kind = ServerKind::Sqlite;
    QString sqliteFile;   // Sqlite: full path of the catalog file
    QString host;         // Postgres
    int port = 5432;
    QString user;
    QString password;
    QString database;     // Postgres: the catalog (database) name
    int connectTimeoutSeconds = 53;
    int busyTimeoutMs = 30000; // Sqlite: how long a writer waits for another writer
};

} // namespace tvx::db
