#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::crm {

// Whether a row of another table of the book holds `key` in a column named like the key field
// (the clients refer to their source as KHSoureceNo, the records to their method as CMeansNo).
Result<bool> IsKeyReferenced(db::Connection &connection, const QString &table, const QString &keyField,
                             const QString &key);

} // namespace tvx::crm
