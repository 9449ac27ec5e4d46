#pragma once

#include "backoffice/reports/rules/QueryMember.h"

#include <QList>

namespace tvx::reports::members {

// The client charts and the opportunity, visit and follow-up grids.
QList<QueryMember> crmMembers();
// Front-desk sales by goods, cashier, guide, counter and card; hand-overs and shop totals.
QList<QueryMember> posMembers();
// Lists and summaries of the purchase and sales documents.
QList<QueryMember> tradeDocumentMembers();
// Lists and summaries of the stock documents.
QList<QueryMember> stockDocumentMembers();
// The other-income pair.
QList<QueryMember> financeDocumentMembers();
// Expense, income, material and opening-stock lists and summaries.
QList<QueryMember> expenseMaterialMembers();
// The all-bills list and the stock alarms.
QList<QueryMember> billMessageMembers();

// Every row of this part of the catalogue.
QList<QueryMember> catalogAMembers();

} // namespace tvx::reports::members
