/*
 * Builds the conditions with which the bill pick window finds bills and their lines, and runs
 * them. Each function returns SQL text together with its parameters; the search and filter
 * variants join theirs with the caller's condition, and OpenPickRows puts the text into a
 * statement. The column names carry the alias a, which the statement must give to the table that
 * holds them.
 */
#include "backoffice/bills/rules/pick/BillPickConditions.h"

#include "backoffice/frame/routines/desk/DeskQueries.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "platform/db/Connection.h"

#include <QRegularExpression>

namespace tvx::bills {

bool FixesAuditedState(const frame::SqlCondition &callerWhere)
{
    // "CheckFlag=1" as callers write it, or with the null guard of the state condition
    static const QRegularExpression audited(QStringLiteral("CHECKFLAG(,0\\))?=1(?![0-9])"));
    // Case and white space are removed first, so "COALESCE(a.CheckFlag, 0) = 1" is tested as
    // "COALESCE(A.CHECKFLAG,0)=1". The lookahead in the pattern keeps =10 from matching.
    QString compact = callerWhere.text.toUpper();
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    return audited.match(compact).hasMatch();
}

frame::SqlCondition PickStateCondition(PickState state)
{
    switch (state) {
    case PickState::Pending:
        // A null CheckFlag counts as pending; a plain comparison with 0 would drop those bills.
        return {QStringLiteral("COALESCE(a.CheckFlag, 0) = 0"), {}};
    case PickState::Audited:
        return {QStringLiteral("COALESCE(a.CheckFlag, 0) = 1"), {}};
    case PickState::All:
        break;
    }
    return {};
}

// Text in another format gives an invalid date, which PickSearchCondition refuses.
QDate PickDateOf(const QString &text) { return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd")); }

Result<frame::SqlCondition> PickSearchCondition(const db::Dialect &dialect, const BillPickSearch &search)
{
    if (!search.begin.isValid() || !search.end.isValid())
        return Result<frame::SqlCondition>::failure(QString::fromLatin1(PickDatesMissingText));
    const QString part = search.orderNoPart.trimmed();
    return frame::JoinConditions(
        {search.callerWhere, PickStateCondition(search.state),
         frame::DayRangeCondition(dialect, QStringLiteral("a.OrderDate"), search.begin, search.end,
                                  QStringLiteral("PickDay")),
         part.isEmpty() ? frame::SqlCondition{}
                        : frame::ContainsCondition(dialect, QStringLiteral("a.OrderNo"), part,
                                                   QStringLiteral("PickOrderNo"))});
}

Result<frame::SqlCondition> PickFilterCondition(const frame::SqlCondition &callerWhere,
                                                const frame::SqlCondition &filter, PickState state)
{
    return frame::JoinConditions({callerWhere, filter, PickStateCondition(state)});
}

frame::SqlCondition PickLinesCondition(const QString &orderNo)
{
    // No bill chosen: a condition that is never true yields no rows, yet the query still returns
    // its columns.
    if (orderNo.isEmpty())
        return {QStringLiteral("1=2"), {}};
    return {QStringLiteral("a.OrderNo = :PickLinesOrderNo"), {{QStringLiteral("PickLinesOrderNo"), orderNo}}};
}

Result<db::DataSet> OpenPickRows(const db::Connection &connection, const QString &sql,
                                 const frame::SqlCondition &condition)
{
    const Result<QString> filled = frame::FillSqlCondition(sql, condition.text);
    if (!filled)
        return Result<db::DataSet>::failure(filled.error());
    // Only the text went into the statement; the values are bound here, so text and parameters
    // must come from the same condition.
    return connection.query(*filled, condition.params);
}

} // namespace tvx::bills
