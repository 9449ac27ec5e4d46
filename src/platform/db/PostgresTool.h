#pragma once

#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

namespace tvx::db {

struct ServerParams;

// Runs a PostgreSQL client program (pg_dump, pg_restore) on one database of a server and
// waits for it. Connection details go as separate arguments and the password only into
// the child's environment, so neither is ever parsed out of typed text.
Status runPostgresTool(const QString &program, const ServerParams &server, const QString &database,
                       const QStringList &arguments);

} // namespace tvx::db
