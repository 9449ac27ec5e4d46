#pragma once

#include "platform/db/Server.h"

#include <QString>
#include <QStringList>

namespace tvx::db {

// The catalogs of a PostgreSQL instance, one database each. Server checks the names before
// they reach this class; unquoted, they are folded to lower case.
class PostgresCatalogs {
public:
    explicit PostgresCatalogs(ServerParams params) : m_params(std::move(params)) {}

    Result<ConnectionParams> connectionParams(const QString &database) const;
    Status probe() const;
    Result<QStringList> list() const;
    Result<bool> exists(const QString &catalog) const;
    Status create(const QString &catalog) const;
    Status drop(const QString &catalog) const;
    Status backup(const QString &catalog, const QString &target) const;
    Status restore(const QString &source, const QString &catalog, bool replaceExisting, const QString &schemaDdl) const;
    Status endOtherConnections(const QString &catalog) const;
    Result<bool> hasOtherConnections(const QString &catalog) const;
    // A database needs no lock: its sessions show on the server.
    Result<CatalogLock> holdBook(const QString &catalog) const;

private:
    Result<std::unique_ptr<Connection>> connectTo(const QString &database,
                                                  int timeoutSeconds = ConnectionParams().connectTimeoutSeconds) const;
    Status createDatabase(const QString &name) const;
    void dropQuietly(const QString &name) const;
    Status fill(const QString &database, const QString &source, bool fromDump, const QString &schemaDdl) const;
    Status swapIn(const QString &staging, const QString &catalog, bool replaceExisting) const;

    ServerParams m_params;
};

} // namespace tvx::db
