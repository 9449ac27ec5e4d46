/*
 * Gives a test a database catalog of its own, on PostgreSQL or SQLite as an environment variable
 * says. A scratch catalog makes up a unique name, creates the database where the server needs that
 * and opens a connection to it; its destructor closes that connection and then removes the
 * catalog. On SQLite a catalog is one file in a temporary folder shared by the whole process. A
 * failure during set-up ends the program through qFatal, so no test goes on with a half-made
 * catalog.
 */
#include "support/TestDb.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <cstdlib>

namespace tvx::test {

namespace {

QString env(const char *name, const QString &fallback = {})
{
    // A variable that is set but empty counts as unset and gives the fallback.
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : QString::fromLocal8Bit(v);
}

QString processDataFolder()
{
    // Made on first use; QTemporaryDir removes the folder with its contents when the process exits
    // normally.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tovex-test-XXXXXX"));
    return dir.path();
}

} // namespace

bool usePostgres() { return env("TOVEX_TEST_SERVER") == QStringLiteral("postgres"); }

db::ServerParams testServerParams()
{
    db::ServerParams p;
    if (usePostgres()) {
        p.kind = db::ServerKind::Postgres;
        p.host = env("PGHOST", QStringLiteral("localhost"));
        p.port = env("PGPORT", QStringLiteral("5432")).toInt();
        p.user = env("PGUSER", QStringLiteral("postgres"));
        p.password = env("PGPASSWORD");
        p.maintenanceDatabase = env("PGDATABASE", QStringLiteral("postgres"));
    } else {
        p.kind = db::ServerKind::Sqlite;
        p.dataFolder = processDataFolder();
    }
    return p;
}

QString uniqueCatalogName(const QString &prefix)
{
    static QAtomicInt counter;
    // Ten hex digits of a random UUID keep processes apart and the counter keeps calls within a
    // process apart, as in t_3f2a91c07b_0. The digits are lower case, so with a lower-case prefix
    // the unquoted name in CREATE DATABASE is not changed by PostgreSQL's case folding.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(10);
    return QStringLiteral("%1_%2_%3").arg(prefix, tag).arg(counter.fetchAndAddRelaxed(1));
}

namespace {

db::ConnectionParams catalogParams(const db::ServerParams &s, const QString &name)
{
    db::ConnectionParams c;
    c.kind = s.kind;
    if (s.kind == db::ServerKind::Sqlite) {
        c.sqliteFile = s.dataFolder + QLatin1Char('/') + name + QStringLiteral(".db");
        c.createIfMissing = true;
    } else {
        c.host = s.host;
        c.port = s.port;
        c.user = s.user;
        c.password = s.password;
        c.database = name;
    }
    return c;
}

db::ConnectionParams maintenanceParams(const db::ServerParams &s)
{
    db::ConnectionParams c = catalogParams(s, s.maintenanceDatabase);
    c.database = s.maintenanceDatabase;
    return c;
}

void fail(const QString &what)
{
    qFatal("test database: %s", qPrintable(what));
}

} // namespace

ScratchCatalog::ScratchCatalog(const QString &prefix) : m_name(uniqueCatalogName(prefix))
{
    const db::ServerParams s = testServerParams();
    if (s.kind == db::ServerKind::Postgres) {
        // CREATE DATABASE has to be sent from a database that already exists, hence the
        // maintenance connection.
        db::Connection admin(maintenanceParams(s));
        if (auto st = admin.open(); !st)
            fail(st.error());
        if (auto r = admin.execute(QStringLiteral("CREATE DATABASE %1").arg(m_name)); !r)
            fail(r.error());
    }
    m_params = catalogParams(s, m_name);
    m_connection = std::make_unique<db::Connection>(m_params);
    if (auto st = m_connection->open(); !st)
        fail(st.error());
    // An extension belongs to a single database, so each new catalog needs its own citext.
    if (s.kind == db::ServerKind::Postgres) {
        if (auto st = m_connection->executeScript(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext")); !st)
            fail(st.error());
    }
}

ScratchCatalog::~ScratchCatalog()
{
    // Closed before the catalog is removed. On PostgreSQL, FORCE also ends sessions from
    // newConnection() that are still open, which would otherwise make the drop fail.
    m_connection.reset();
    const db::ServerParams s = testServerParams();
    if (s.kind == db::ServerKind::Postgres) {
        db::Connection admin(maintenanceParams(s));
        if (admin.open())
            ignoreResult(admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name)),
                         "clean-up: each scratch catalog has a name of its own");
    } else {
        QFile::remove(m_params.sqliteFile);
    }
}

std::unique_ptr<db::Connection> ScratchCatalog::newConnection() const
{
    auto c = std::make_unique<db::Connection>(m_params);
    if (auto st = c->open(); !st)
        fail(st.error());
    return c;
}

} // namespace tvx::test
