/*
 * Turns a typed server name into ServerParams and sends each catalog operation to the SQLite or
 * the PostgreSQL implementation. An operation on a named catalog first has its name checked
 * against the rules of the server's kind, mostly through onCatalog, and a bad name ends it before
 * a catalogs object is built. A Server holds nothing but its parameters: the catalogs objects are
 * temporaries made for one call, so no connection or lock is kept here between calls.
 */
#include "platform/db/Server.h"

#include "platform/db/Dialect.h"
#include "platform/db/PostgresCatalogs.h"
#include "platform/db/SqliteCatalogs.h"

#include <QDir>

#include <type_traits>

namespace tvx::db {

ServerParams ServerParams::fromServerName(const QString &serverName, const QString &defaultDataFolder,
                                          const QString &user, const QString &password)
{
    ServerParams p;
    p.user = user;
    p.password = password;
    const QString name = serverName.trimmed();
    // Returning here or from the path case below keeps the default kind, Sqlite; the kind changes
    // only once the name is taken for a host.
    if (name.isEmpty() || name == QStringLiteral(".")) {
        p.dataFolder = defaultDataFolder;
        return p;
    }
    // One slash anywhere makes the name a path, and this is tested before colons are looked at, so
    // "data:1/books" is a folder and not a host with a port. A relative path stays relative.
    if (name.contains(QLatin1Char('/'))) {
        p.dataFolder = QDir::cleanPath(name);
        return p;
    }
    p.kind = ServerKind::Postgres;
    // "host", "host:port", "[v6 address]:port"; a bare v6 address has several colons.
    QString host = name;
    QString port;
    // For "[::1]:5433" the bracket closes at index 4, so the host is the 3 characters "::1", the
    // rest is ":5433" and the port text "5433".
    if (name.startsWith(QLatin1Char('[')) && name.contains(QLatin1Char(']'))) {
        const qsizetype close = name.indexOf(QLatin1Char(']'));
        host = name.mid(1, close - 1);
        const QString rest = name.mid(close + 1);
        // Anything after "]" but ":port" is no port.
        port = rest.isEmpty() ? QString() : rest.startsWith(QLatin1Char(':')) ? rest.mid(1) : QStringLiteral("-");
    } else if (name.count(QLatin1Char(':')) == 1) {
        host = name.section(QLatin1Char(':'), 0, 0);
        port = name.section(QLatin1Char(':'), 1);
    }
    p.host = host;
    // A null port text means that none was given, and the default of 5432 stays. "db:70000" is out
    // of range and "[::1]x" yields the port text "-", so both end as 0.
    if (!port.isNull()) {
        bool ok = false;
        const int value = port.toInt(&ok);
        // 0 is refused when a connection is made, with a message naming the server.
        p.port = ok && value > 0 && value < 65536 ? value : 0;
    }
    return p;
}

namespace {

// PostgreSQL cuts identifiers at 63 bytes, which would make two long names one database.
int longestName(ServerKind kind) { return kind == ServerKind::Postgres ? 63 : 64; }

// The limit depends on the kind, so a name of 64 letters passes for SQLite and fails for
// PostgreSQL.
Status checkName(const QString &catalog, ServerKind kind)
{
    if (isValidDatabaseName(catalog) && catalog.size() <= longestName(kind))
        return {};
    return Status::failure(QStringLiteral("\"%1\" is not a valid database name: it begins with a letter and holds "
                                          "only letters, digits and \"_\", at most %2 of them.")
                               .arg(catalog, QString::number(longestName(kind))));
}

// Lets one template hand on a failed check in the caller's own return type: a Status goes back as
// it is, while a Result<T> is made anew from the error text.
template <typename R>
R failed(const Status &st)
{
    if constexpr (std::is_same_v<R, Status>)
        return st;
    else
        return R::failure(st.error());
}

SqliteCatalogs sqlite(const ServerParams &p) { return SqliteCatalogs(p.dataFolder); }
PostgresCatalogs postgres(const ServerParams &p) { return PostgresCatalogs(p); }

// Checks the name, then runs the operation on the catalogs of the server's kind.
template <typename R, typename Op>
R onCatalog(const ServerParams &p, const QString &catalog, Op &&op)
{
    // The operation is compiled for both catalogs classes although one runs, so callers pass a
    // generic lambda, and the method it calls must exist in both classes with a result that
    // converts to R. R appears only as the return type and cannot be deduced, so each caller names
    // it.
    if (auto st = checkName(catalog, p.kind); !st)
        return failed<R>(st);
    if (p.kind == ServerKind::Sqlite)
        return op(sqlite(p));
    return op(postgres(p));
}

} // namespace

Server::Server(ServerParams params) : m_params(std::move(params)) {}

Result<ConnectionParams> Server::connectionParams(const QString &catalog) const
{
    return onCatalog<Result<ConnectionParams>>(m_params, catalog, [&](const auto &c) { return c.connectionParams(catalog); });
}

Result<std::unique_ptr<Connection>> Server::connect(const QString &catalog) const
{
    // The name check happens inside connectionParams, so an invalid name fails before a Connection
    // is made.
    auto params = connectionParams(catalog);
    if (!params)
        return Result<std::unique_ptr<Connection>>::failure(params.error());
    auto connection = std::make_unique<Connection>(*params);
    // A connection that fails to open is destroyed on return; the caller gets either an open
    // connection of its own or the error.
    if (auto st = connection->open(); !st)
        return failed<Result<std::unique_ptr<Connection>>>(st);
    return connection;
}

Status Server::probe() const
{
    // There is no catalog name to check here, nor in listCatalogs, so both choose the
    // implementation directly instead of through onCatalog.
    return kind() == ServerKind::Sqlite ? sqlite(m_params).probe() : postgres(m_params).probe();
}

Result<CatalogLock> Server::holdBook(const QString &catalog) const
{
    return onCatalog<Result<CatalogLock>>(m_params, catalog, [&](const auto &c) { return c.holdBook(catalog); });
}

Result<QStringList> Server::listCatalogs() const
{
    return kind() == ServerKind::Sqlite ? sqlite(m_params).list() : postgres(m_params).list();
}

Result<bool> Server::exists(const QString &catalog) const
{
    return onCatalog<Result<bool>>(m_params, catalog, [&](const auto &c) { return c.exists(catalog); });
}

Status Server::create(const QString &catalog) const
{
    return onCatalog<Status>(m_params, catalog, [&](const auto &c) { return c.create(catalog); });
}

Status Server::drop(const QString &catalog) const
{
    return onCatalog<Status>(m_params, catalog, [&](const auto &c) { return c.drop(catalog); });
}

Status Server::attachFile(const QString &file, const QString &catalog, const QString &schemaDdl) const
{
    // The false is what makes an existing catalog a refusal, so attaching and restoring share one
    // path.
    return restore(file, catalog, false, schemaDdl);
}

Status Server::backup(const QString &catalog, const QString &file) const
{
    return onCatalog<Status>(m_params, catalog, [&](const auto &c) { return c.backup(catalog, file); });
}

Status Server::restore(const QString &file, const QString &catalog, bool replaceExisting,
                       const QString &schemaDdl) const
{
    // Written out instead of using onCatalog, because the two restore methods take different
    // arguments and one generic lambda could not compile for both. A new check in onCatalog has to
    // be repeated here.
    if (auto st = checkName(catalog, kind()); !st)
        return st;
    // The schema only matters to a PostgreSQL server: an SQLite file is the book itself.
    return kind() == ServerKind::Sqlite ? sqlite(m_params).restore(file, catalog, replaceExisting)
                                        : postgres(m_params).restore(file, catalog, replaceExisting, schemaDdl);
}

Status Server::endOtherConnections(const QString &catalog) const
{
    return onCatalog<Status>(m_params, catalog, [&](const auto &c) { return c.endOtherConnections(catalog); });
}

Result<bool> Server::hasOtherConnections(const QString &catalog) const
{
    return onCatalog<Result<bool>>(m_params, catalog, [&](const auto &c) { return c.hasOtherConnections(catalog); });
}

QString Server::catalogFile(const QString &catalog) const
{
    // An empty result means that there is no such file name: either the server is PostgreSQL or
    // the name is invalid. The check runs before the name becomes part of a path, so a text such
    // as "../x" never does.
    if (kind() != ServerKind::Sqlite || !checkName(catalog, kind()))
        return {};
    return sqlite(m_params).file(catalog);
}

} // namespace tvx::db
