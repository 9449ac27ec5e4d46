#pragma once

#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Result.h"
#include "shared/routines/SqlCondition.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace tvx::db {
class Dialect;
}

namespace tvx::reports {

// The condition parts of a query window and the clause each of its commands puts into the
// report SQL. The fixed part comes first in every clause; the user part is what the last
// search, advanced search or default period asked for, and what a drill-down hands on.
// Every part keeps its values as parameters; parts are joined in parentheses, each one's
// parameters renamed apart, so an "Or" in one part never reaches another.
class QueryWhere {
public:
    const frame::SqlCondition &fixedPart() const { return m_fixed; }
    void setFixedPart(frame::SqlCondition fixed) { m_fixed = std::move(fixed); }
    const frame::SqlCondition &userPart() const { return m_user; }
    const QString &explain() const { return m_explain; }
    void setUserPart(frame::SqlCondition user, QString explain);

    // At opening: fixed and user part.
    Result<frame::SqlCondition> initial() const;
    // A search over the panel's conditions, which become the user part; a pending hand-over
    // of a drill-down replaces them (with its explanation) for this search only.
    Result<frame::SqlCondition> search(const frame::ConditionWhere &panel, const frame::DrillDown &pending);
    // An advanced filter becomes the user part; an empty one changes nothing and gives none.
    Result<frame::SqlCondition> advanced(const frame::SqlCondition &filter, const QString &explain);
    // A time preset while the quick panel is hidden: the fixed part and the period on every
    // date field; the user part stays, the explanation becomes the preset's. Without date
    // fields there is nothing to run (an empty result).
    Result<frame::SqlCondition> preset(const db::Dialect &dialect, const QStringList &dateFields, const QDate &from,
                                       const QDate &to, const QString &explain);

    // What a drill-down hands to the window it opens: the user part and `keyField` equal to
    // the row's value, with this window's explanation.
    Result<frame::DrillDown> drillDown(const QString &keyField, const QVariant &value) const;

private:
    frame::SqlCondition m_fixed;
    frame::SqlCondition m_user;
    QString m_explain;
};

// The rows of `fields` whose day lies from `from` to `to`, both included, as one condition;
// every field must be a column name.
Result<frame::SqlCondition> DayRangeCondition(const db::Dialect &dialect, const QStringList &fields, const QDate &from,
                                              const QDate &to);

} // namespace tvx::reports
