/*
 * Walks the tables the connection lists and probes those that share the key column, stopping at
 * the first table that holds the key or the first query that fails.
 */
#include "backoffice/crm/rules/References.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "shared/routines/RowWriting.h"

namespace tvx::crm {

Result<bool> IsKeyReferenced(db::Connection &connection, const QString &table, const QString &keyField,
                             const QString &key)
{
    const auto tables = connection.tableNames();
    if (!tables)
        return Result<bool>::failure(tables.error());
    for (const QString &other : *tables) {
        // The table itself is skipped because its own row holds the key.
        if (other.compare(table, Qt::CaseInsensitive) == 0 || !db::isValidIdentifier(other))
            continue;
        const auto columns = connection.columnNames(other);
        if (!columns)
            return Result<bool>::failure(columns.error());
        if (!columns->contains(keyField, Qt::CaseInsensitive))
            continue;
        const auto hit = frame::RecordExists(connection, other, keyField, key);
        // A failed lookup goes back as a failure, so it isn't mistaken for a key that is free.
        if (!hit || *hit)
            return hit;
    }
    return false;
}

} // namespace tvx::crm
