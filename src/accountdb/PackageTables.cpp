/*
 * Supplies a fixed list of table names; the template builder compares it case-insensitively and
 * drops every table not on it from its copy of the book.
 */
#include "accountdb/PackageTables.h"

namespace tvx::accountdb {

QStringList upgradePackageTables()
{
    return {QStringLiteral("JBBill"),       QStringLiteral("XTFCondition"), QStringLiteral("XTGroupRight"),
            QStringLiteral("XTModule"),     QStringLiteral("XTModuleGroup"), QStringLiteral("XTReport"),
            QStringLiteral("XTSetField"),   QStringLiteral("XTSqlData"),    QStringLiteral("XTSqlField"),
            QStringLiteral("XTSysRight"),   QStringLiteral("XTTables"),     QStringLiteral("XTUpgrade")};
}

} // namespace tvx::accountdb
