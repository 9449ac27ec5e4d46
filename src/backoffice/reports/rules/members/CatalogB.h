#pragma once

#include "backoffice/reports/rules/QueryMember.h"

#include <QList>

namespace tvx::reports {

// Purchase and sales analyses by supplier, client, goods, seller, goods type and warehouse, and
// the receipts, sales and stock of the new goods.
QList<QueryMember> TradeAnalysisMembers();
// Gross profits of the sales and the goods that do not sell.
QList<QueryMember> SalesProfitMembers();
// Material needs and the completion of the four kinds of order.
QList<QueryMember> OrderCompletionMembers();
// Production plans, manufacture orders and finished-goods receipts.
QList<QueryMember> ProductionMembers();

// All of the above, in menu order.
QList<QueryMember> CatalogBMembers();

} // namespace tvx::reports
