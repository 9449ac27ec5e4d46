#include "platform/db/SqlErrors.h"

namespace tvx::db {

bool isReferenceViolation(const QString &error)
{
    return error.contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive)  // SQLite
           || error.contains(QLatin1String("violates foreign key constraint"), Qt::CaseInsensitive);  // PostgreSQL
}

} // namespace tvx::db
