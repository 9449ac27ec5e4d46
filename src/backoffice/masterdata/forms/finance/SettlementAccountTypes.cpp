/*
 * Reads the settlement account types from the account subject table.
 */
#include "backoffice/masterdata/forms/finance/SettlementAccountTypes.h"

#include "platform/db/Connection.h"

namespace tvx::masterdata {

Result<db::DataSet> SettlementAccountTypes(db::Connection &connection)
{
    // The parent is found by name, and IN accepts none or several matches: without a subject of
    // that name the result is empty, not an error.
    return connection.query(QStringLiteral("SELECT t.TypeNo, t.TypeName FROM JBAccountObj t "
                                           "WHERE t.ParentNo IN (SELECT p.TypeNo FROM JBAccountObj p WHERE p.TypeName = :Name) "
                                           "ORDER BY t.TypeCode"),
                            {{QStringLiteral("Name"), QString::fromUtf8(CashAndBankSubjectName)}});
}

} // namespace tvx::masterdata
