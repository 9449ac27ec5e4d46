#pragma once

#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

namespace tvx::db {
class Connection;
}

namespace tvx::accountdb {

// The account-book schema as it is kept in the source: portable DDL of every subsystem, in
// the order in which its tables may refer to one another. Dialect::translateDdl turns it into
// the DDL of a server.
QString portableSchemaDdl();

// The rows a new account book ships with (numbering series, default administrator, kinds of
// right, table catalogue, schema version, dictionary groups), as portable INSERT statements.
QString seedDataSql();

// Creates the tables of an account book in the empty catalog of `connection` and fills the
// shipped rows and print templates, all in one transaction.
Status createBookSchema(db::Connection &connection);

// Names of the tables the schema creates, as the schema spells them.
QStringList bookTables();

} // namespace tvx::accountdb
