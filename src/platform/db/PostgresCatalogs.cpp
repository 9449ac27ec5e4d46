/*
 * Manages books as databases of one PostgreSQL server. Server-side work runs over short-lived
 * connections to the maintenance database, since a database cannot be dropped or renamed from a
 * session connected to it. Names are spliced into the SQL unquoted and folded to lower case
 * wherever they are compared or connected to directly. A restore builds a complete staging
 * database first and then renames it into place, so a failure while building leaves the existing
 * book as it was.
 */
#include "platform/db/PostgresCatalogs.h"

#include "platform/db/PostgresRowCopy.h"
#include "platform/db/PostgresTool.h"
#include "platform/db/ServerPartFile.h"
#include "platform/db/SqliteFileCheck.h"

#include <QFileInfo>
#include <QUuid>
#include <QtDebug>

namespace tvx::db {

namespace {

constexpr int probeTimeoutSeconds = 10;
// How long ending a session may take before it counts as not ended.
constexpr int terminateWaitMs = 5000;

// Names of the databases a restore builds before it swaps them in.
QString scratchName(const char *prefix)
{
    // The Id128 form has only lower-case hex digits, without braces or hyphens, so the name works
    // unquoted. "tvx_stage_" plus 16 digits makes 26 characters, well below PostgreSQL's limit of
    // 63 bytes for a name.
    return QLatin1String(prefix) + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

QString missing(const QString &catalog) { return QStringLiteral("The database %1 does not exist.").arg(catalog); }

QString inUse(const QString &catalog)
{
    return QStringLiteral("Other programs are using the database %1. End their sessions and try again.").arg(catalog);
}

} // namespace

Result<ConnectionParams> PostgresCatalogs::connectionParams(const QString &database) const
{
    if (m_params.port < 1 || m_params.port > 65535)
        return Result<ConnectionParams>::failure(
            QStringLiteral("The port of the server %1 is not valid.").arg(m_params.host));
    ConnectionParams p;
    p.kind = ServerKind::Postgres;
    p.host = m_params.host;
    p.port = m_params.port;
    p.user = m_params.user;
    p.password = m_params.password;
    // SQL folds an unquoted name, but a connection takes it literally: CREATE DATABASE Book24
    // makes book24, and connecting to "Book24" would not find it.
    p.database = database.toLower();
    return p;
}

Result<std::unique_ptr<Connection>> PostgresCatalogs::connectTo(const QString &database, int timeoutSeconds) const
{
    auto params = connectionParams(database);
    if (!params)
        return Result<std::unique_ptr<Connection>>::failure(params.error());
    params->connectTimeoutSeconds = timeoutSeconds;
    auto connection = std::make_unique<Connection>(*params);
    if (auto st = connection->open(); !st)
        return Result<std::unique_ptr<Connection>>::failure(st.error());
    return connection;
}

// Being able to log in is the whole test; the connection is dropped at once. It uses its own
// timeout, so that an unreachable server is reported within a bounded time.
Status PostgresCatalogs::probe() const
{
    auto admin = connectTo(m_params.maintenanceDatabase, probeTimeoutSeconds);
    return admin ? Status() : Status::failure(admin.error());
}

Result<QStringList> PostgresCatalogs::list() const
{
    auto admin = connectTo(m_params.maintenanceDatabase);
    if (!admin)
        return Result<QStringList>::failure(admin.error());
    // The maintenance database is excluded by its configured name as well, because it need not be
    // "postgres".
    return (*admin)->queryTexts(QStringLiteral(
                                  "SELECT datname FROM pg_database WHERE NOT datistemplate "
                                  "AND datname NOT IN ('template0', 'template1', 'postgres') AND datname <> :m "
                                  "ORDER BY datname"),
                              {{QStringLiteral("m"), m_params.maintenanceDatabase}});
}

Result<bool> PostgresCatalogs::exists(const QString &catalog) const
{
    auto admin = connectTo(m_params.maintenanceDatabase);
    if (!admin)
        return Result<bool>::failure(admin.error());
    auto n = (*admin)->scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE lower(datname) = lower(:name)"),
                              {{QStringLiteral("name"), catalog}});
    if (!n)
        return Result<bool>::failure(n.error());
    return n->toInt() > 0;
}

// The name must already be a valid identifier, since an identifier cannot be bound as a parameter.
// The admin connection must have no transaction open, because PostgreSQL refuses CREATE DATABASE
// inside one.
Status PostgresCatalogs::createDatabase(const QString &name) const
{
    auto admin = connectTo(m_params.maintenanceDatabase);
    if (!admin)
        return Status::failure(admin.error());
    // template0: a restore must not meet objects that someone added to template1.
    if (auto r = (*admin)->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(name)); !r)
        return Status::failure(QStringLiteral("The database %1 cannot be created: %2").arg(name, r.error()));
    // The status is declared outside the block so that the book connection is gone before the
    // clean-up, and before a later rename, which the server refuses while a session is connected.
    Status st;
    {
        // Text columns of the schema are CITEXT.
        auto book = connectTo(name);
        st = book ? (*book)->executeScript(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"))
                  : Status::failure(book.error());
    }
    // Without citext the schema could not be built, so the new database is removed again. Callers
    // therefore have nothing to clean up when this method fails.
    if (!st) {
        dropQuietly(name);
        return Status::failure(QStringLiteral("The database %1 cannot be prepared: %2").arg(name, st.error()));
    }
    return {};
}

// Failures are swallowed here, also a failed connection, so that the caller's first error remains
// the one reported. IF EXISTS accepts a database that is already gone, and FORCE ends sessions
// that would block the drop.
void PostgresCatalogs::dropQuietly(const QString &name) const
{
    if (auto admin = connectTo(m_params.maintenanceDatabase))
        ignoreResult((*admin)->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name)),
                     "clean-up after a failure that the caller reports");
}

// The check gives a clear message in the usual case. If another program creates the same name in
// between, CREATE DATABASE itself fails and that error is returned.
Status PostgresCatalogs::create(const QString &catalog) const
{
    auto there = exists(catalog);
    if (!there)
        return Status::failure(there.error());
    if (*there)
        return Status::failure(QStringLiteral("The database %1 already exists.").arg(catalog));
    return createDatabase(catalog.toLower());
}

// Unlike dropQuietly(), this leaves out FORCE: a user's book must not vanish under sessions that
// are still working in it.
Status PostgresCatalogs::drop(const QString &catalog) const
{
    auto there = exists(catalog);
    if (!there)
        return Status::failure(there.error());
    if (!*there)
        return Status::failure(missing(catalog));
    auto admin = connectTo(m_params.maintenanceDatabase);
    if (!admin)
        return Status::failure(admin.error());
    // The server refuses a database in use; its reason goes to the caller.
    if (auto r = (*admin)->execute(QStringLiteral("DROP DATABASE %1").arg(catalog.toLower())); !r)
        return Status::failure(QStringLiteral("The database %1 cannot be removed: %2").arg(catalog, r.error()));
    return {};
}

Status PostgresCatalogs::backup(const QString &catalog, const QString &target) const
{
    auto there = exists(catalog);
    if (!there)
        return Status::failure(there.error());
    if (!*there)
        return Status::failure(missing(catalog));
    // The dump goes to a part file first and takes the target's place only after pg_dump
    // succeeded, so a failed run does not overwrite an earlier backup.
    auto part = PartFile::beside(target);
    if (!part)
        return Status::failure(part.error());
    // The custom format is needed because restore() feeds the file to pg_restore, which does not
    // read plain SQL dumps.
    if (auto st = runPostgresTool(QStringLiteral("pg_dump"), m_params, catalog.toLower(),
                                  {QStringLiteral("--format=custom"), QStringLiteral("--file=") + part->path()});
        !st)
        return st;
    return part->replace(target);
}

Status PostgresCatalogs::restore(const QString &source, const QString &catalog, bool replaceExisting,
                                 const QString &schemaDdl) const
{
    // All checks that can refuse the request come before createDatabase(), so a refusal leaves
    // nothing on the server to remove.
    if (!QFileInfo(source).isFile())
        return Status::failure(QStringLiteral("The file %1 does not exist.").arg(source));
    const BackupFormat format = backupFormatOf(source);
    if (format == BackupFormat::Unknown)
        return Status::failure(
            QStringLiteral("The file %1 is neither a PostgreSQL backup nor an SQLite database.").arg(source));
    if (format == BackupFormat::Sqlite) {
        // From an SQLite file only the rows are taken; the tables come from schemaDdl. A text of
        // nothing but blanks counts as missing. For a PostgreSQL dump schemaDdl is not used, as
        // the dump brings its own tables.
        if (schemaDdl.trimmed().isEmpty())
            return Status::failure(QStringLiteral("An SQLite file can only be taken in with the schema of the book."));
        if (auto st = checkSqliteFile(source); !st)
            return st;
    }
    // The answer is kept for swapIn() below. Should the database appear only after this check, the
    // plain rename there fails on the taken name instead of overwriting it.
    auto there = exists(catalog);
    if (!there)
        return Status::failure(there.error());
    if (*there && !replaceExisting)
        return Status::failure(QStringLiteral("The database %1 already exists.").arg(catalog));
    // Refused before the copy is built; the rename that swaps it in would refuse too, but
    // only after the server waited for the other sessions to go.
    if (*there) {
        auto others = hasOtherConnections(catalog);
        if (!others)
            return Status::failure(others.error());
        if (*others)
            return Status::failure(inUse(catalog));
    }

    // Built under a name of its own, the new database is swapped in only when complete.
    const QString staging = scratchName("tvx_stage_");
    // An early return is enough here, because createDatabase() removes its own half-made database.
    if (auto st = createDatabase(staging); !st)
        return st;
    Status st = fill(staging, QFileInfo(source).absoluteFilePath(), format == BackupFormat::PostgresDump, schemaDdl);
    if (st)
        st = swapIn(staging, catalog.toLower(), *there);
    // This also covers a failed swap, where the old book keeps its name and only the staging copy
    // goes. A swap that was committed counts as success even if the replaced database could not be
    // dropped.
    if (!st)
        dropQuietly(staging);
    return st;
}

Status PostgresCatalogs::fill(const QString &database, const QString &source, bool fromDump,
                              const QString &schemaDdl) const
{
    // By default pg_restore carries on after an error; these options make it stop and roll
    // everything back. Ownership and grants are left out, so the roles of the server that made the
    // dump need not exist here and the restored objects belong to the connecting user.
    if (fromDump)
        return runPostgresTool(QStringLiteral("pg_restore"), m_params, database,
                               {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                                QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"), source});
    // This connection ends with the method, which swapIn() depends on: the staging database cannot
    // be renamed while a session is connected to it.
    auto book = connectTo(database);
    if (!book)
        return Status::failure(book.error());
    if (auto st = (*book)->executeScript(Dialect(ServerKind::Postgres).translateDdl(schemaDdl)); !st)
        return Status::failure(QStringLiteral("The schema cannot be built: %1").arg(st.error()));
    return copySqliteRows(source, **book);
}

Status PostgresCatalogs::swapIn(const QString &staging, const QString &catalog, bool replaceExisting) const
{
    auto admin = connectTo(m_params.maintenanceDatabase);
    if (!admin)
        return Status::failure(admin.error());
    Connection &c = **admin;
    const QString rename = QStringLiteral("ALTER DATABASE %1 RENAME TO %2");
    // With no old book to move away, one rename is enough, and a single statement either happens
    // or does not.
    if (!replaceExisting) {
        if (auto r = c.execute(rename.arg(staging, catalog)); !r)
            return Status::failure(QStringLiteral("The database %1 cannot be created: %2").arg(catalog, r.error()));
        return {};
    }
    // Both renames in one transaction: the book is either the old one or the new one.
    const QString previous = scratchName("tvx_old_");
    // For a catalog "book" the steps are: book becomes tvx_old_…, tvx_stage_… becomes book,
    // commit, then tvx_old_… is dropped. The order matters, since the second rename needs the name
    // that the first one frees.
    Transaction tx(c);
    if (!tx.started())
        return tx.beginStatus();
    if (auto r = c.execute(rename.arg(catalog, previous)); !r)
        return Status::failure(inUse(catalog) + QLatin1Char(' ') + r.error());
    if (auto r = c.execute(rename.arg(staging, catalog)); !r)
        return Status::failure(QStringLiteral("The database %1 cannot be replaced: %2").arg(catalog, r.error()));
    if (auto st = tx.commit(); !st)
        return st;
    // The drop has to follow the commit, because PostgreSQL refuses DROP DATABASE inside a
    // transaction. By now the new book is in place, so a failure is only logged; returning it
    // would report a completed restore as failed.
    if (auto r = c.execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(previous)); !r)
        qWarning("The replaced database %s was left behind: %s", qPrintable(previous), qPrintable(r.error()));
    return {};
}

// With a timeout, pg_terminate_backend waits for the session to go and returns false if it is
// still there. The wait applies to each session, so three that hang can take about 15 seconds
// together. Sessions the login may not end make the whole query fail.
Status PostgresCatalogs::endOtherConnections(const QString &catalog) const
{
    auto admin = connectTo(m_params.maintenanceDatabase);
    if (!admin)
        return Status::failure(admin.error());
    auto ended = (*admin)->query(QStringLiteral(
                                     "SELECT pg_terminate_backend(pid, %1) AS ended FROM pg_stat_activity "
                                     "WHERE datname = :name AND pid <> pg_backend_pid() AND backend_type = 'client backend'")
                                     .arg(terminateWaitMs),
                                 {{QStringLiteral("name"), catalog.toLower()}});
    if (!ended)
        return Status::failure(QStringLiteral("The other sessions on %1 cannot be ended: %2").arg(catalog, ended.error()));
    // With no other sessions there are no rows, and the call succeeds.
    for (int i = 0; i < ended->rowCount(); ++i)
        if (!ended->valueAt(i, 0).toBool())
            return Status::failure(QStringLiteral("Some sessions on %1 did not end.").arg(catalog));
    return {};
}

// Counts with the same filter as endOtherConnections(), so server processes such as autovacuum
// workers do not make a book look in use, and what this method counts is what that one ends.
Result<bool> PostgresCatalogs::hasOtherConnections(const QString &catalog) const
{
    auto admin = connectTo(m_params.maintenanceDatabase);
    if (!admin)
        return Result<bool>::failure(admin.error());
    auto n = (*admin)->scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = :name "
                                             "AND pid <> pg_backend_pid() AND backend_type = 'client backend'"),
                              {{QStringLiteral("name"), catalog.toLower()}});
    if (!n)
        return Result<bool>::failure(n.error());
    return n->toInt() > 0;
}

// The returned lock is default-constructed and keeps nobody out; the one thing established here is
// that the book exists at the time of the call.
Result<CatalogLock> PostgresCatalogs::holdBook(const QString &catalog) const
{
    auto there = exists(catalog);
    if (!there)
        return Result<CatalogLock>::failure(there.error());
    if (!*there)
        return Result<CatalogLock>::failure(missing(catalog));
    return CatalogLock();
}

} // namespace tvx::db
