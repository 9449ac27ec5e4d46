/*
 * Answers what an expression asks for while a band is printed: names, data set fields, totals and
 * functions. Lookups read the printed row the scope was built for, falling back on variables, page
 * values or a data set's current row. A total walks the layout rows in its range and evaluates its
 * argument in a fresh inner scope for each row that counts. Variables are evaluated through the
 * same scope, which keeps the keys in progress so that a circular definition ends in a failure.
 */
#include "platform/report/BandScope.h"

#include "platform/db/ValueCompare.h"
#include "platform/report/ReportValues.h"

#include <QDate>
#include <QTime>

namespace tvx::report {

namespace {

// Must fold as CompiledReport does when it fills its variable hashes, or lookups by this key would
// miss.
QString folded(const QString &name) { return name.trimmed().toCaseFolded(); }

Result<QVariant> failure(const QString &error) { return Result<QVariant>::failure(error); }

QString aggregateName(AggregateKind kind)
{
    switch (kind) {
    case AggregateKind::Sum: return QStringLiteral("SUM");
    case AggregateKind::Count: return QStringLiteral("COUNT");
    case AggregateKind::Average: return QStringLiteral("AVG");
    case AggregateKind::Minimum: return QStringLiteral("MIN");
    case AggregateKind::Maximum: return QStringLiteral("MAX");
    }
    return {};
}

} // namespace

BandScope::BandScope(const CompiledReport &report, const ReportLayout *layout, const PrintedRow *row,
                     std::pair<int, int> scope, Page page)
    : m_report(report), m_layout(layout), m_row(row), m_scope(scope), m_page(page)
{
}

Result<QVariant> BandScope::name(const QString &name)
{
    const QString key = folded(name);
    // A window variable is either a plain value, returned as it is, or an expression that
    // CompiledReport::compile has already parsed under the folded name.
    if (const ReportData::Variable *v = m_report.data->variable(name))
        return v->expression.isEmpty() ? Result<QVariant>(v->value) : variable(key, m_report.windowVariables.value(key));
    if (const auto it = m_report.templateVariables.constFind(key); it != m_report.templateVariables.constEnd())
        return variable(key, *it);
    if (const auto value = rowField(name))
        return *value;
    if (const auto value = special(name.trimmed().toUpper()))
        return *value;
    return failure(QStringLiteral("nothing is named [%1]").arg(name));
}

Result<QVariant> BandScope::variable(const QString &key, const Expression &expression)
{
    // With a defined as [b] and b as [a], evaluating a puts both keys in the list, and the second
    // request for a is refused here instead of recursing.
    if (m_evaluating.contains(key))
        return failure(QStringLiteral("the variable \"%1\" is defined through itself").arg(key));
    m_evaluating.append(key);
    auto value = expression.evaluate(*this);
    // The key goes even after a failure, and the list holds only variables still in progress, so
    // [a] + [a] is no circle.
    m_evaluating.removeLast();
    return value;
}

std::optional<QVariant> BandScope::rowField(const QString &name) const
{
    if (!m_row)
        return std::nullopt;
    // The mask applies only to a field the row really has; otherwise a masked name would hide the
    // special names that are tried after the row.
    const bool inRow = (m_row->detail && m_row->detail->hasField(name)) || (m_row->master && m_row->master->hasField(name));
    if (inRow) {
        if (auto mask = m_report.data->maskOf(name))
            return QVariant(*mask);
    }
    // The detail row is asked first, so its field hides one of the same name in the master row.
    if (m_row->detail && m_row->detail->hasField(name))
        return m_row->detail->value(m_row->detailRow, name);
    if (m_row->master && m_row->master->hasField(name))
        return m_row->master->value(m_row->masterRow, name);
    return std::nullopt;
}

std::optional<QVariant> BandScope::special(const QString &upper) const
{
    if (upper == u"PAGE#")
        return QVariant(m_page.number);
    if (upper == u"TOTALPAGES")
        return QVariant(m_page.count);
    if (upper == u"LINE#")
        return QVariant(m_row ? m_row->line : 0);
    if (upper == u"DATE")
        return QVariant(QDate::currentDate());
    if (upper == u"TIME")
        return QVariant(QTime::currentTime());
    if (upper == u"REPORTTITLE")
        return QVariant(m_report.data->title());
    return std::nullopt;
}

// Unlike a plain name, a qualified field fails when the data set or field is unknown, and the mask
// replaces the value whichever row would be read.
Result<QVariant> BandScope::field(const QString &dataSet, const QString &field)
{
    const db::DataSet *data = m_report.data->dataSet(dataSet);
    if (!data)
        return failure(QStringLiteral("there is no data set \"%1\"").arg(dataSet));
    if (!data->hasField(field))
        return failure(QStringLiteral("the data set \"%1\" has no field \"%2\"").arg(dataSet, field));
    if (auto mask = m_report.data->maskOf(field))
        return QVariant(*mask);
    // The row being printed takes precedence over the data set's own current row. A negative index
    // means no row, which gives null rather than a failure.
    int row = data->currentRow();
    if (m_row && m_row->detail == data)
        row = m_row->detailRow;
    else if (m_row && m_row->master == data)
        row = m_row->masterRow;
    return row < 0 ? QVariant() : data->value(row, field);
}

// Finds the bands whose rows a total adds up. Only qualified fields name a data set, so an
// argument made of plain names, like an empty one, falls back on the master bands.
QList<int> BandScope::totalledBands(const Expression &argument) const
{
    QList<int> bands;
    const QStringList named = argument.dataSets();
    for (int b = 0; b < m_report.bands.size(); ++b) {
        const ReportBand &band = *m_report.bands.at(b).band;
        if (band.isData() && !band.dataSet.isEmpty() && named.contains(band.dataSet, Qt::CaseInsensitive))
            bands.append(b);
    }
    if (bands.isEmpty()) {
        for (const BandPlan::Master &master : m_report.plan.masters)
            bands.append(master.band);
    }
    return bands;
}

Result<QVariant> BandScope::aggregate(AggregateKind kind, const Expression &argument)
{
    const QString what = aggregateName(kind);
    if (!m_layout)
        return failure(QStringLiteral("%1 cannot be used in a group condition").arg(what));
    if (m_inTotal)
        return failure(QStringLiteral("%1 cannot be used inside another total").arg(what));
    const QList<int> bands = totalledBands(argument);
    int count = 0;
    double sum = 0;
    QVariant extreme;
    // The range is half-open: a scope of (2, 5) visits rows 2, 3 and 4.
    for (int i = m_scope.first; i < m_scope.second; ++i) {
        const PrintedRow &row = m_layout->rows.at(i);
        if (!bands.contains(row.band))
            continue;
        // COUNT without an argument counts the rows themselves; Expression::call lets no other
        // total through without one.
        if (argument.isEmpty()) {
            ++count;
            continue;
        }
        // The inner scope puts the visited row in place of the printed one. Its list of variables
        // in progress starts empty, yet a variable that totals itself still ends, because the
        // inner scope refuses a second total.
        BandScope inner(m_report, m_layout, &row, m_scope, m_page);
        inner.m_inTotal = true;
        const auto value = argument.evaluate(inner);
        if (!value)
            return value;
        // Skipping nulls before counting keeps them out of the average too: 10, null and 20 give
        // 30 / 2 = 15, not 10.
        if (value->isNull())
            continue;
        ++count;
        if (kind == AggregateKind::Sum || kind == AggregateKind::Average) {
            const auto n = values::number(*value);
            if (!n)
                return failure(QStringLiteral("%1 adds up numbers, not \"%2\"").arg(what, value->toString()));
            sum += *n;
        } else if (kind != AggregateKind::Count) {
            // A null extreme means no value has been seen yet, so the first one is taken whatever
            // the comparison says. Ties keep the earlier value.
            const int order = extreme.isNull() ? 0 : db::compareValues(*value, extreme);
            if (extreme.isNull() || (kind == AggregateKind::Minimum ? order < 0 : order > 0))
                extreme = *value;
        }
    }
    // With nothing to add up, SUM and COUNT give 0, while AVG, MIN and MAX give null; the test on
    // count also prevents a division by zero.
    switch (kind) {
    case AggregateKind::Sum: return QVariant(sum);
    case AggregateKind::Count: return QVariant(count);
    case AggregateKind::Average: return count ? QVariant(sum / count) : QVariant();
    default: return extreme;
    }
}

const ReportFunction *BandScope::function(const QString &name) const
{
    return m_report.data->function(name);
}

} // namespace tvx::report
