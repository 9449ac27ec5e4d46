#pragma once

#include "platform/db/Result.h"
#include "platform/db/Server.h"
#include "shared/routines/ServerLogin.h"

#include <QString>

namespace tvx::frame {

struct LoginContext;

// Connections to the catalogs of a server and the routines that act on whole catalogs.
// The server name is "." (or empty, or a folder) for the embedded server's data folder and
// host[:port] for a PostgreSQL server; hosted names are resolved first (HostedServer.h,
// settings of ConfigServer.ini, ServerLogin.h). Login details travel as separate fields.

// Reopens the connection on the catalog of the server (on a PostgreSQL server an empty
// catalog means the server's maintenance database; the embedded server has no connection
// without a catalog). Sets login.HostedDBName from the resolution. Not opened when the
// server refused; a failure when the hosted name could not be resolved.
Result<ConnectOutcome> OpenConnection(db::Connection &connection, const QString &server, const QString &user,
                                      const QString &catalog, const QString &password, LoginContext &login);
// Opens and closes a connection of its own (with an empty catalog on the embedded server:
// whether its data folder can be used). Sets login.HostedDBName as OpenConnection does.
Result<ConnectOutcome> TestConnection(const QString &server, const QString &user, const QString &password,
                                      const QString &catalog, LoginContext &login);

// The server a connection belongs to, so that its other catalogs can be reached.
db::ServerParams ServerOfConnection(const db::Connection &connection);

// Reopens the connection on another catalog of the same server. Refused when the name is not
// valid or that catalog does not open; the connection then stays on its catalog.
Status UseDatabase(db::Connection &connection, const QString &database);

// Drops a catalog of the connection's server; refused while it is in use.
Status DropDatabase(db::Connection &connection, const QString &database);

// Whether a table or view of that name (any letter case) is in the catalog of the
// connection's server, or in the connection's own catalog when catalog is empty.
Result<bool> CatalogObjectExists(db::Connection &connection, const QString &catalog, const QString &objectName);

// The account book's version: the largest CurrVersion of XTUpgrade as text, empty when the
// table has no row.
Result<QString> GetDatabaseVersion(db::Connection &connection);
// The number of a version text, read without regard to the locale; an empty text (a book
// without version rows) is version 0.
Result<double> DatabaseVersionValue(const QString &versionText);

// Takes a database file in as the catalog dbName of the connection's server (a copy in its
// data folder, or on PostgreSQL a new database built from schemaDdl, portable DDL, with the
// file's rows). Shows nothing.
Status AttachDatabase(db::Connection &connection, const QString &databaseFile, const QString &dbName,
                    const QString &schemaDdl);

// Moves the user data of an old account book into a new one, in one transaction on the
// destination: empties the destination's operator, organisation and code tables, copies
// the tables that XTTables lists level by level from -3 to 8 (lower levels first, so that
// referenced rows arrive first), except XTUpgrade and the tables flagged SysDefault, and
// merges the print templates.
Status CopyAccountBookTables(db::Connection &source, db::Connection &destination);

// Adds the source's print templates to the destination, in one transaction on the
// destination; where both have a template of the same module and name, the destination's
// stays and the source's is left out.
Status MergeReportTemplates(db::Connection &source, db::Connection &destination);

} // namespace tvx::frame
