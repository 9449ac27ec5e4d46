#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::posting {

// Postings write inside the transaction of the bill operation that calls them, so that any
// failure rolls back the whole operation; outside one they refuse and write nothing.
inline Status requireCallerTransaction(const db::Connection &connection, const QString &routine)
{
    if (connection.inTransaction())
        return {};
    return Status::failure(QStringLiteral("%1 must run inside the transaction of a bill operation.").arg(routine));
}

} // namespace tvx::posting
