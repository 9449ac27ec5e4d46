#pragma once

#include <QString>

namespace tvx::db {

// Whether the error of a failed statement is the server refusing to delete or change a row
// that other rows still refer to (a foreign key), in the wording of either server.
bool isReferenceViolation(const QString &error);

// Whether the error is the server refusing a second row with the same unique key.
bool isDuplicateKey(const QString &error);

} // namespace tvx::db
