/*
 * Uses the database name on PostgreSQL, otherwise the SQLite file's name without its last suffix:
 * book.main.db gives book.main.
 */
#include "accountdb/BookCatalog.h"

#include "platform/db/Connection.h"

#include <QFileInfo>

namespace tvx::accountdb {

QString bookCatalogName(const db::Connection &connection)
{
    const db::ConnectionParams &p = connection.params();
    return p.kind == db::ServerKind::Postgres ? p.database : QFileInfo(p.sqliteFile).completeBaseName();
}

} // namespace tvx::accountdb
