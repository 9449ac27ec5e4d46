#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {

class Connection;

// Runs a text that must change nothing, such as one an operator typed: a text of more than
// one statement is refused, and the one statement runs in a transaction that the server
// keeps read-only and that is rolled back afterwards. A write, a COMMIT or a call of a
// function that writes fails. Refused inside an open transaction, whose earlier writes the
// server could not keep from it.
Result<DataSet> queryReadOnly(Connection &connection, const QString &sql);

} // namespace tvx::db
