#pragma once

#include <QString>

namespace tvx::accountdb {

// The portable DDL of one table of the schema: its CREATE TABLE statement and the indexes on
// it, as the schema files spell them; empty when the schema has no such table. For building
// a single table where the whole schema is not wanted (a table that an older book lacks, the
// tables of a package file).
QString tableSchemaDdl(const QString &table);

} // namespace tvx::accountdb
