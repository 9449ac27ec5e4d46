/*
 * Joins four member groups; the order of the sum is the menu order.
 */
#include "backoffice/reports/rules/members/CatalogB.h"

namespace tvx::reports {

QList<QueryMember> CatalogBMembers()
{
    return TradeAnalysisMembers() + SalesProfitMembers() + OrderCompletionMembers() + ProductionMembers();
}

} // namespace tvx::reports
