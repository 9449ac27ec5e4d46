#pragma once

#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tvx::db {
class Connection;
}

namespace tvx::accountdb {

// Brings the tables of an older book up to the schema inside the caller's transaction:
// tables the book lacks are created with their indexes, columns a table lacks are added
// (they are all nullable in the schema), and missing indexes of existing tables are built.
// Rows and the columns the book already has stay as they are.
Status completeBookTables(db::Connection &book);

// The same over any list of tables, each with its portable DDL (CREATE TABLE, one column a
// line, then its indexes) from ddlOf.
Status completeTables(db::Connection &connection, const QStringList &tables,
                      const std::function<QString(const QString &)> &ddlOf);

} // namespace tvx::accountdb
