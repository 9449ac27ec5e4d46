#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {

class Connection;

// Copies the rows of an SQLite file into the tables of the same names of a PostgreSQL
// database (the columns both have), in one transaction, each table after the tables it
// refers to; then moves every identity sequence past the largest key copied.
Status copySqliteRows(const QString &sqliteFile, Connection &target);

} // namespace tvx::db
