/*
 * Joins the seven member groups into one catalogue list, in the order in which they are added
 * here.
 */
#include "backoffice/reports/rules/members/CatalogA.h"

namespace tvx::reports::members {

QList<QueryMember> catalogAMembers()
{
    return crmMembers() + posMembers() + tradeDocumentMembers() + stockDocumentMembers() + financeDocumentMembers() +
           expenseMaterialMembers() + billMessageMembers();
}

} // namespace tvx::reports::members
