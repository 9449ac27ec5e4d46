/*
 * Classifies the error text of a failed statement by searching it, without regard to letter case,
 * for fixed phrases of SQLite and PostgreSQL. A text that holds none of the phrases makes both
 * checks answer false.
 */
#include "platform/db/SqlErrors.h"

namespace tvx::db {

bool isReferenceViolation(const QString &error)
{
    return error.contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive)  // SQLite
           || error.contains(QLatin1String("violates foreign key constraint"), Qt::CaseInsensitive);  // PostgreSQL
}

bool isDuplicateKey(const QString &error)
{
    return error.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive)         // SQLite
           || error.contains(QLatin1String("PRIMARY KEY constraint failed"), Qt::CaseInsensitive)
           || error.contains(QLatin1String("duplicate key value violates"), Qt::CaseInsensitive);  // PostgreSQL
}

} // namespace tvx::db
