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
    QString database;     // Postgres: the catalog (database) name; folded to lower case as unquoted identifiers are
    int connectTimeoutSeconds = 53;
    int busyTimeoutMs = 30000; // Sqlite: how long a writer waits for another writer
    bool createIfMissing = false; // Sqlite: a missing file is an error unless the caller creates a catalog
    bool readOnly = false;        // Sqlite: open the file read-only (backups being checked or copied)
};

} // namespace tvx::db
