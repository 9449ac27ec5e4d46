#pragma once

#include "backoffice/frame/routines/metadata/ConditionWhere.h"

#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// The quick-filter boxes of a query window as the condition they stand for.
enum class FilterTest { Contains, Equals, FromDate, ToDate, TypePrefix };

struct QuickFilter {
    QString field;   // column of the window's SQL, optionally with its alias
    QString caption; // how the explanation names it
    FilterTest test;
    QString value;   // as typed; a date as "YYYY-MM-DD"; a type's AutoCode for TypePrefix
    QString shown;   // as the explanation shows it; the value when empty
};

// The condition of the filled boxes, joined with "And", its values bound as parameters, and
// its explanation. Empty boxes do not count; no box filled gives an empty condition.
Result<frame::ConditionWhere> QuickFilterWhere(const db::Connection &connection, const QList<QuickFilter> &filters);

} // namespace tvx::masterdata
