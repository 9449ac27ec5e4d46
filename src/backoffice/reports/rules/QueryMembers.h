#pragma once

#include "backoffice/reports/rules/QueryMember.h"

#include <QList>
#include <QString>

namespace tvx::reports {

// The query windows built from rows, in menu order.
const QList<QueryMember> &QueryMembers();

// The row of a class name; null for a class that is not a row.
const QueryMember *FindQueryMember(const QString &className);

} // namespace tvx::reports
