#pragma once

#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::accountdb {

// Brings the tables of an older book up to the schema inside the caller's transaction:
// tables the book lacks are created with their indexes, columns a table lacks are added
// (they are all nullable in the schema), and missing indexes of existing tables are built.
// Rows and the columns the book already has stay as they are.
Status completeBookTables(db::Connection &book);

} // namespace tvx::accountdb
