#pragma once

#include "platform/db/CatalogLock.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionParams.h"
#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace tvx::db {

// Where the catalogs of one server live: an SQLite data folder (each catalog one file
// "<name>.db" in it) or a PostgreSQL instance (each catalog a database).
struct ServerParams {
    ServerKind kind = ServerKind::Sqlite;
    QString dataFolder;    // Sqlite
    QString host;          // Postgres
    int port = 5432;
    QString user;
    QString password;
    QString maintenanceDatabase = QStringLiteral("postgres"); // Postgres: where CREATE DATABASE runs

    // "." (or empty, or a path) is the SQLite data folder; any other name is a PostgreSQL
    // host "host[:port]" ("[v6 address]:port"). `defaultDataFolder` stands for ".". A port
    // that is no port number becomes 0, which connections then refuse with a clear message.
    static ServerParams fromServerName(const QString &serverName, const QString &defaultDataFolder,
                                       const QString &user = {}, const QString &password = {});
};

// The catalog that holds the registry of account books.
inline const QString registryCatalog = QStringLiteral("MSDB");

class Server {
public:
    explicit Server(ServerParams params);

    const ServerParams &params() const { return m_params; }
    ServerKind kind() const { return m_params.kind; }

    // Connection details of a catalog; the name must be a valid database name.
    Result<ConnectionParams> connectionParams(const QString &catalog) const;
    Result<std::unique_ptr<Connection>> connect(const QString &catalog) const;
    // True when the server answers (Postgres) or the data folder can be used (Sqlite).
    Status probe() const;
    // Held by a program for as long as it works on a book, so that no other program restores
    // or drops the book under it (Sqlite: a shared CatalogLock; Postgres holds nothing, its
    // sessions show on the server).
    Result<CatalogLock> holdBook(const QString &catalog) const;

    Result<QStringList> listCatalogs() const;
    Result<bool> exists(const QString &catalog) const;
    Status create(const QString &catalog) const;       // refuses an existing catalog
    Status drop(const QString &catalog) const;         // refuses while others use it
    // Takes a database file in as a new catalog (Sqlite: a copy of an SQLite file after an
    // integrity check; Postgres: the rows of an SQLite file copied into a new database
    // built from `schemaDdl`). Refuses an existing catalog.
    Status attachFile(const QString &file, const QString &catalog, const QString &schemaDdl = {}) const;
    // Writes a backup of a catalog (Sqlite: a page copy by the online backup; Postgres: pg_dump -Fc).
    Status backup(const QString &catalog, const QString &file) const;
    // Restores a backup into a catalog. replaceExisting=false refuses an existing catalog.
    // Sqlite restores only SQLite files (checked first); Postgres restores pg_dump files,
    // and SQLite files through attachFile's copy. The catalog is swapped in whole once the
    // restore succeeded; a failed restore leaves the existing catalog as it was. Replacing
    // is refused while other programs use the catalog; this program's own connections to
    // it should be closed first.
    Status restore(const QString &file, const QString &catalog, bool replaceExisting,
                   const QString &schemaDdl = {}) const;
    // Ends the other sessions on a catalog (Postgres); on Sqlite it fails while another
    // program holds the book.
    Status endOtherConnections(const QString &catalog) const;
    // True when other programs use the catalog (Postgres: other sessions on it; Sqlite:
    // another program holds the book).
    Result<bool> hasOtherConnections(const QString &catalog) const;

    QString catalogFile(const QString &catalog) const; // Sqlite: the file of a catalog

private:
    ServerParams m_params;
};

} // namespace tvx::db
