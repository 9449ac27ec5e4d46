#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"
#include "shared/routines/SqlCondition.h"

#include <QDate>
#include <QString>

namespace tvx::db {
class Connection;
class Dialect;
}

namespace tvx::bills {

// The conditions of the bill pick dialog. The list SQL names its bill table a and has the
// columns OrderNo, OrderDate and CheckFlag; the line SQL names its line table a and has
// OrderNo. Every value the operator typed is a parameter; the caller's condition is written
// by the calling code and keeps its own parameters, which must not be named like ours
// (PickDayFrom, PickDayTo, PickOrderNo, PickLinesOrderNo, Cond1, Cond2, ...).

// The audit states of the drop-down, in its order.
enum class PickState { Pending = 0, Audited = 1, All = 2 };

// The first list runs from this many days before today to today.
inline constexpr int PickDefaultDays = 15;

// The refusal of a search without two valid dates.
inline constexpr char PickDatesMissingText[] = "Please choose the  date to query!";

// A caller that lists audited bills only ("CheckFlag=1" or "COALESCE(CheckFlag,0)=1", in any
// letter case and spacing) fixes the drop-down to Audited, so that the operator cannot ask
// for pending ones.
bool FixesAuditedState(const frame::SqlCondition &callerWhere);

frame::SqlCondition PickStateCondition(PickState state);

// The date of a date editor's "YYYY-MM-DD" text; a null date for any other text.
QDate PickDateOf(const QString &text);

// What the search row of the dialog asks for.
struct BillPickSearch {
    frame::SqlCondition callerWhere;   // empty: every bill
    PickState state = PickState::Pending;
    QDate begin;                       // OrderDate from begin to end, by calendar day
    QDate end;
    QString orderNoPart;               // trimmed; when not empty OrderNo contains it anywhere
};

// The caller's condition, the state, the date range and the bill-number fragment. A null
// date is refused with PickDatesMissingText.
Result<frame::SqlCondition> PickSearchCondition(const db::Dialect &dialect, const BillPickSearch &search);

// The advanced search: the caller's condition, the operator's filter and the state; the
// dates and the bill number do not count.
Result<frame::SqlCondition> PickFilterCondition(const frame::SqlCondition &callerWhere,
                                                const frame::SqlCondition &filter, PickState state);

// The lines of the bill `orderNo`; none for an empty number.
frame::SqlCondition PickLinesCondition(const QString &orderNo);

// The rows of a dictionary text with its one "%s" filled by the condition.
Result<db::DataSet> OpenPickRows(const db::Connection &connection, const QString &sql,
                                 const frame::SqlCondition &condition);

} // namespace tvx::bills
