#pragma once

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::accountdb {

// The database name of the catalog a connection works on (on PostgreSQL in the lower case
// the server keeps it); compare it without regard to letter case.
QString bookCatalogName(const db::Connection &connection);

} // namespace tvx::accountdb
