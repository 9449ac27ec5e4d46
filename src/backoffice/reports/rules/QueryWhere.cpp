/*
 * Composes the condition a query window runs from a fixed part and a user part, and keeps the text
 * that explains it. A panel search or an advanced filter replaces the remembered user part, while
 * a preset period does not. A drill-down joins the user part with the key of the current row; the
 * opened window receives it as pending and uses it in its search in place of its own panel
 * condition.
 */
#include "backoffice/reports/rules/QueryWhere.h"

#include "platform/db/DataSet.h"

namespace tvx::reports {

namespace {

// The two parts may use the same parameter names; the prefixes F and U keep their values apart
// once the texts are joined.
Result<frame::SqlCondition> joined(const frame::SqlCondition &fixed, const frame::SqlCondition &user)
{
    return frame::JoinConditions({frame::PrefixParameters(fixed, QStringLiteral("F")),
                                  frame::PrefixParameters(user, QStringLiteral("U"))});
}

db::DataSet dateRows()
{
    QList<db::FieldInfo> fields;
    for (const char *name : {"AndOr", "FieldsName", "CFieldName", "Operator", "CValue", "CValue1", "CValue2"})
        fields.append({QString::fromLatin1(name), QMetaType::QString});
    fields.append({QStringLiteral("DataType"), QMetaType::Int});
    return db::DataSet(fields);
}

} // namespace

void QueryWhere::setUserPart(frame::SqlCondition user, QString explain)
{
    m_user = std::move(user);
    m_explain = std::move(explain);
}

Result<frame::SqlCondition> QueryWhere::initial() const { return joined(m_fixed, m_user); }

Result<frame::SqlCondition> QueryWhere::search(const frame::ConditionWhere &panel, const frame::DrillDown &pending)
{
    // The panel becomes the user part even when a drill-down is pending; the pending condition
    // only takes its place in the returned result.
    m_user = panel.where;
    m_explain = panel.where.isEmpty() ? QString() : panel.explain;
    if (pending.isEmpty())
        return joined(m_fixed, m_user);
    m_explain = pending.explain;
    return joined(m_fixed, pending.where);
}

Result<frame::SqlCondition> QueryWhere::advanced(const frame::SqlCondition &filter, const QString &explain)
{
    // An empty filter gives an empty condition and leaves the user part and its explanation as
    // they were.
    if (filter.isEmpty())
        return frame::SqlCondition{};
    Result<frame::SqlCondition> where = joined(m_fixed, filter);
    // State changes only after the join succeeds, so a failure keeps the previous filter and its
    // explanation together.
    if (where) {
        m_user = filter;
        m_explain = explain;
    }
    return where;
}

Result<frame::SqlCondition> QueryWhere::preset(const db::Dialect &dialect, const QStringList &dateFields,
                                               const QDate &from, const QDate &to, const QString &explain)
{
    if (dateFields.isEmpty())
        return frame::SqlCondition{};
    const Result<frame::SqlCondition> period = DayRangeCondition(dialect, dateFields, from, to);
    if (!period)
        return period;
    Result<frame::SqlCondition> where = joined(m_fixed, *period);
    if (where)
        m_explain = explain;
    return where;
}

Result<frame::DrillDown> QueryWhere::drillDown(const QString &keyField, const QVariant &value) const
{
    // The column name is pasted into the SQL text, where a parameter cannot stand, so it must pass
    // as a column name first; the value travels as a parameter.
    if (!frame::IsConditionFieldName(keyField))
        return Result<frame::DrillDown>::failure(
            QStringLiteral("The drill-down key \"%1\" is not a column name.").arg(keyField));
    // Key column "a.OrderNo" with value "X1" gives "a.OrderNo = :Key" with Key set to "X1". The
    // prefix D keeps it apart from the user part's names, and the opened window's search adds its
    // own U to both.
    const frame::SqlCondition key{keyField + QStringLiteral(" = :Key"), {{QStringLiteral("Key"), value.toString()}}};
    const Result<frame::SqlCondition> where = frame::JoinConditions(
        {frame::PrefixParameters(m_user, QStringLiteral("U")), frame::PrefixParameters(key, QStringLiteral("D"))});
    if (!where)
        return Result<frame::DrillDown>::failure(where.error());
    return frame::DrillDown{*where, m_explain};
}

// Fills condition rows as if the range had been entered by hand and leaves the SQL for the dialect
// to BuildConditionWhere. Each field gets a row with the same two days.
Result<frame::SqlCondition> DayRangeCondition(const db::Dialect &dialect, const QStringList &fields, const QDate &from,
                                              const QDate &to)
{
    db::DataSet rows = dateRows();
    for (const QString &field : fields) {
        rows.append();
        rows.setValue(QStringLiteral("FieldsName"), field);
        rows.setValue(QStringLiteral("CFieldName"), field);
        rows.setValue(QStringLiteral("DataType"), frame::ConditionDate);
        rows.setValue(QStringLiteral("Operator"), QStringLiteral("属于"));
        // For March 2024 the ends are "2024-03-01" and "2024-03-31"; CValue stays unset.
        rows.setValue(QStringLiteral("CValue1"), from.toString(Qt::ISODate));
        rows.setValue(QStringLiteral("CValue2"), to.toString(Qt::ISODate));
        if (Status posted = rows.post(); !posted)
            return Result<frame::SqlCondition>::failure(posted.error());
    }
    const Result<frame::ConditionWhere> built = frame::BuildConditionWhere(rows, dialect);
    if (!built)
        return Result<frame::SqlCondition>::failure(built.error());
    return built->where;
}

} // namespace tvx::reports
