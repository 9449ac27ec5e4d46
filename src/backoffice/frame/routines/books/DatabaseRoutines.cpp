/*
 * Opens, switches, checks, attaches and fills the catalogs of account books. The routines that
 * reach another catalog take an open connection, derive its server with ServerOfConnection and let
 * db::Server do the work. CopyAccountBookTables carries an old book's rows into a new one and ends
 * with MergeReportTemplates, whose own transaction then opens inside the one already running on
 * the destination.
 */
#include "backoffice/frame/routines/books/DatabaseRoutines.h"

#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "shared/routines/HostedServer.h"
#include "shared/routines/ProgramFolder.h"
#include "shared/routines/RowWriting.h"

#include <QFileInfo>

#include <memory>

namespace tvx::frame {

namespace {

// Cleared in this order before the old book's rows arrive.
const char *const ClearedTables[] = {
    "JBUser",        "JBOrgan",         "JBAccountDetail", "JBSTInOutType",  "JBExpenseType", "JBClientLevel",
    "KHBChanceLevel", "KHBClientKind",  "KHBCreditLevel",  "KHBIndustry",    "KHBInterviewType", "KHBSourece",
    "KHBStatus",     "KHContactKind",   "KHContactMeans",  "XTUserLog",      "JBSGroupDetail", "JBSGroup",
    "JBCGroupDetail", "JBCGroup",       "JBSize",          "JBColor",
};

// Both bounds are included. The copy goes upwards through them, while the clearing of a book goes
// downwards.
constexpr int LowestTableLevel = -3;
constexpr int HighestTableLevel = 8;

Status run(db::Connection &connection, const QString &sql)
{
    return Status::of(connection.execute(sql));
}

} // namespace

// Describes the server behind a connection, without the catalog. For SQLite the folder of the file
// is the server: /data/books/a.dat gives /data/books, and other books are then looked for there.
db::ServerParams ServerOfConnection(const db::Connection &connection)
{
    const db::ConnectionParams &c = connection.params();
    db::ServerParams s;
    s.kind = c.kind;
    if (c.kind == db::ServerKind::Sqlite) {
        s.dataFolder = QFileInfo(c.sqliteFile).absolutePath();
    } else {
        s.host = c.host;
        s.port = c.port;
        s.user = c.user;
        s.password = c.password;
    }
    return s;
}

Result<ConnectOutcome> OpenConnection(db::Connection &connection, const QString &server, const QString &user,
                                      const QString &catalog, const QString &password, LoginContext &login)
{
    return OpenServerConnection(connection, {server, user, catalog, password},
                                ReadHostedServerSettings(ConfigServerIniPath()), GetSqlDataRoot(), login.HostedDBName);
}

// The password comes before the catalog in this signature but after it in the braces. All four are
// strings, so a swapped pair would still compile.
Result<ConnectOutcome> TestConnection(const QString &server, const QString &user, const QString &password,
                                      const QString &catalog, LoginContext &login)
{
    return TestServerLogin({server, user, catalog, password}, ReadHostedServerSettings(ConfigServerIniPath()),
                           GetSqlDataRoot(), login.HostedDBName);
}

// Moves the connection itself to another catalog of the same server. When that fails it goes back
// to the old catalog and still returns the failure, with a second line if the way back failed too.
Status UseDatabase(db::Connection &connection, const QString &database)
{
    auto params = db::Server(ServerOfConnection(connection)).connectionParams(database);
    if (!params)
        return Status::failure(params.error());
    // Has to be a copy taken before reopen, as it is what the connection returns to.
    const db::ConnectionParams previous = connection.params();
    // ServerOfConnection does not carry the timeout over, so it is taken from the old parameters.
    params->connectTimeoutSeconds = previous.connectTimeoutSeconds;
    const Status used = connection.reopen(*params);
    if (used)
        return used;
    if (Status back = connection.reopen(previous); !back)
        return Status::failure(used.error() + QLatin1Char('\n') + back.error());
    return used;
}

Status DropDatabase(db::Connection &connection, const QString &database)
{
    return db::Server(ServerOfConnection(connection)).drop(database);
}

// An empty catalog means the one the connection is on; any other is looked into over a second
// connection, leaving the caller's where it is.
Result<bool> CatalogObjectExists(db::Connection &connection, const QString &catalog, const QString &objectName)
{
    // Owns the second connection until the return; target only points to it or to the caller's.
    std::unique_ptr<db::Connection> other;
    db::Connection *target = &connection;
    if (!catalog.isEmpty()) {
        auto opened = db::Server(ServerOfConnection(connection)).connect(catalog);
        if (!opened)
            return Result<bool>::failure(opened.error());
        other = std::move(*opened);
        target = other.get();
    }
    const auto tables = target->tableNames();
    if (!tables)
        return Result<bool>::failure(tables.error());
    const auto views = target->viewNames();
    if (!views)
        return Result<bool>::failure(views.error());
    return tables->contains(objectName, Qt::CaseInsensitive) || views->contains(objectName, Qt::CaseInsensitive);
}

// MAX over an empty XTUpgrade gives NULL, which is returned as an empty text and not as a failure;
// DatabaseVersionValue turns that into 0.
Result<QString> GetDatabaseVersion(db::Connection &connection)
{
    auto version = connection.scalar(QStringLiteral("Select Max(CurrVersion) As CurrVersion From XTUpgrade"));
    if (!version)
        return Result<QString>::failure(version.error());
    // A null number would read as "0".
    return version->isNull() ? QString() : version->toString();
}

// " 7.25 " gives 7.25 and a blank text 0, while "7.2.1" is a failure because the whole text has to
// be one number.
Result<double> DatabaseVersionValue(const QString &versionText)
{
    const QString text = versionText.trimmed();
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = text.toDouble(&ok); // QString::toDouble reads the C locale only
    if (!ok)
        return Result<double>::failure(QStringLiteral("\"%1\" is not a version number.").arg(versionText));
    return value;
}

Status AttachDatabase(db::Connection &connection, const QString &databaseFile, const QString &dbName,
                      const QString &schemaDdl)
{
    return db::Server(ServerOfConnection(connection)).attachFile(databaseFile, dbName, schemaDdl);
}

// Empties the tables that a new book comes with rows in, then copies level by level what the old
// book's XTTables lists, all in one transaction on the destination. Every early return leaves
// before the commit.
Status CopyAccountBookTables(db::Connection &source, db::Connection &destination)
{
    db::Transaction tx(destination);
    if (!tx.started())
        return tx.beginStatus();
    for (const char *table : ClearedTables) {
        // A template of an edition without that module has no such table.
        auto exists = TableExists(destination, QString::fromLatin1(table));
        if (!exists)
            return Status::failure(exists.error());
        if (!*exists)
            continue;
        if (auto deleted = DeleteTableRows(destination, QString::fromLatin1(table)); !deleted)
            return Status::failure(deleted.error());
    }
    for (int level = LowestTableLevel; level <= HighestTableLevel; ++level) {
        auto listed = source.query(
            QStringLiteral("SELECT TableName FROM XTTables WHERE TLevel = :TLevel AND COALESCE(SysDefault, 0) = 0"),
            {{QStringLiteral("TLevel"), level}});
        if (!listed)
            return Status::failure(listed.error());
        for (int row = 0; row < listed->rowCount(); ++row) {
            const QString table = listed->valueAt(row, 0).toString().trimmed();
            // The destination keeps its own upgrade rows, since GetDatabaseVersion reads the
            // version from them and they belong to its schema, not to the old book's.
            if (table.compare(QLatin1String("XTUpgrade"), Qt::CaseInsensitive) == 0)
                continue;
            // The table name is put in front of the error, as the loop runs over many tables.
            if (auto copied = CopyTableRows(source, destination, table, {}, table); !copied)
                return Status::failure(QStringLiteral("%1: %2").arg(table, copied.error()));
        }
    }
    if (auto merged = MergeReportTemplates(source, destination); !merged)
        return merged;
    return tx.commit();
}

// Adds the source's report templates, but the destination's win where module and name agree. With
// "Sales" in both, the destination's becomes "#Sales", the source's arrives and is deleted, and
// the mark is taken off again; a source template "Custom" with no counterpart stays.
Status MergeReportTemplates(db::Connection &source, db::Connection &destination)
{
    db::Transaction tx(destination);
    if (!tx.started())
        return tx.beginStatus();
    // The destination's own templates are marked with a leading "#" while the source's
    // arrive, so that the two can be told apart.
    if (auto marked = run(destination, QStringLiteral("UPDATE XTReport SET ReportName = '#' || ReportName")); !marked)
        return marked;
    if (auto copied = CopyTableRows(source, destination, QStringLiteral("XTReport"), {}, QStringLiteral("XTReport"));
        !copied)
        return copied;
    // Compares within one module and without regard to case; substr from position 2 skips the
    // mark.
    if (auto dropped = run(destination,
                           QStringLiteral("DELETE FROM XTReport WHERE ReportName NOT LIKE '#%' AND EXISTS ("
                                          "SELECT 1 FROM XTReport d WHERE d.ModuleNo = XTReport.ModuleNo "
                                          "AND d.ReportName LIKE '#%' "
                                          "AND lower(substr(d.ReportName, 2)) = lower(XTReport.ReportName))"));
        !dropped)
        return dropped;
    // Removes one character only, so a destination name that began with "#" before the merge gets
    // its own one back.
    if (auto unmarked = run(destination, QStringLiteral("UPDATE XTReport SET ReportName = substr(ReportName, 2) "
                                                        "WHERE ReportName LIKE '#%'"));
        !unmarked)
        return unmarked;
    return tx.commit();
}

} // namespace tvx::frame
