/*
 * Turns condition rows into parameterised SQL text plus a readable explanation, and supplies
 * helpers that escape, join and rename such conditions. BuildConditionWhere walks the rows and
 * gives each to a short-lived RowBuilder, which chooses the comparison by data type and operator
 * key. The builders write into the one parameter set of the result, so the numbering runs on from
 * row to row. Values become parameters, while field names become SQL text once
 * IsConditionFieldName has accepted them. Conditions built apart number their values alike, so
 * PrefixParameters has to run on them before JoinConditions puts them together.
 */
#include "backoffice/frame/routines/metadata/ConditionWhere.h"

#include "backoffice/frame/routines/common/InputChecks.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Dialect.h"

#include <QDate>
#include <QRegularExpression>

namespace tvx::frame {

namespace {

// The comparison of one row, built up while its values become parameters.
class RowBuilder {
public:
    // Rows, dialect and values are held by reference and must outlive the builder.
    // BuildConditionWhere uses it as a temporary for one row.
    RowBuilder(const db::DataSet &rows, int row, const db::Dialect &dialect, db::Params &values)
        : m_rows(rows), m_row(row), m_dialect(dialect), m_values(values)
    {
    }

    // Gives the SQL without outer parentheses, which BuildConditionWhere adds. The explanation may
    // already be filled in when the comparison then fails, so it counts only together with a
    // success.
    Result<QString> comparison(QString &explain)
    {
        const QString field = text(QStringLiteral("FieldsName"));
        // Field names come from the data dictionary, but they still become SQL text.
        if (!IsConditionFieldName(field))
            return fail(QStringLiteral("The field name \"%1\" of a query condition is not valid.").arg(field));
        const QString caption = text(QStringLiteral("CFieldName"));
        const QString shown = text(QStringLiteral("CValue"));
        const QString op = text(QStringLiteral("Operator"));
        const QString value = text(QStringLiteral("CValue1"));

        // A null or non-numeric DataType converts to 0, matches no case and ends in the failure of
        // the default branch. The three code types ignore the operator key, as each has just one
        // comparison.
        switch (m_rows.value(m_row, QStringLiteral("DataType")).toInt()) {
        case ConditionText:
            return textComparison(field, op, value, caption, shown, explain);
        case ConditionNumber:
            return numberComparison(field, op, value, caption, shown, explain);
        case ConditionDate:
            return dateComparison(field, op, value, caption, shown, explain);
        case ConditionTypeCode:
            explain = caption + QStringLiteral(" be part of ") + shown;
            // The wildcard stands only at the end, so the value 0102 finds 0102 itself and 010203,
            // but not 10102.
            return like(field, LikeLiteral(value) + u'%');
        case ConditionTextCode:
            explain = caption + QStringLiteral(": ") + shown;
            return field + QStringLiteral(" = ") + marker(value);
        case ConditionNumberCode: {
            explain = caption + QStringLiteral(": ") + shown;
            const Result<QVariant> number = toNumber(value, caption);
            if (!number)
                return fail(number.error());
            return field + QStringLiteral(" = ") + marker(*number);
        }
        default:
            return unknownComparison(caption, op);
        }
    }

private:
    // A null value reads as an empty text, and blanks around a value are dropped before it is
    // compared or bound.
    QString text(const QString &column) const { return m_rows.value(m_row, column).toString().trimmed(); }

    static Result<QString> fail(const QString &error) { return Result<QString>::failure(error); }

    Result<QString> unknownComparison(const QString &caption, const QString &op) const
    {
        return fail(QStringLiteral("The query condition on %1 has no comparison \"%2\" for its kind of data.")
                        .arg(caption, op));
    }

    QString marker(const QVariant &value)
    {
        // The number follows from the count of values already stored: with two in the set the next
        // is Cond3. Names stay unique as long as nothing else adds values to the set or removes
        // them while rows are built.
        const QString name = QStringLiteral("Cond%1").arg(m_values.entries().size() + 1);
        m_values.set(name, value);
        return u':' + name;
    }

    // The pattern must arrive with its literal part already escaped and its wildcards in place; it
    // is bound as it stands.
    QString like(const QString &field, const QString &pattern) { return m_dialect.likeInsensitive(field, marker(pattern)); }

    Result<QString> textComparison(const QString &field, const QString &op, const QString &value,
                                   const QString &caption, const QString &shown, QString &explain)
    {
        const auto said = [&](const char *words) { explain = caption + QLatin1String(words) + shown; };
        if (op == QStringLiteral("等于")) {
            said(" egual to ");
            return field + QStringLiteral(" = ") + marker(value);
        }
        if (op == QStringLiteral("不等于")) {
            said(" not egual to ");
            // In SQL a null field compared with <> gives unknown, so rows without a value in the
            // field are not selected by this comparison.
            return field + QStringLiteral(" <> ") + marker(value);
        }
        if (op == QStringLiteral("包含")) {
            said(" containing ");
            // For the value 5% the pattern is %5\%%: the outer signs are wildcards, the escaped
            // one is a plain character. Escaping has to come before the wildcards are added, or
            // they would be escaped as well.
            return like(field, u'%' + LikeLiteral(value) + u'%');
        }
        if (op == QStringLiteral("不包含")) {
            said(" not containing ");
            return QStringLiteral("NOT (%1)").arg(like(field, u'%' + LikeLiteral(value) + u'%'));
        }
        if (op == QStringLiteral("左包含")) { // the field ends with the value
            said(" left containing ");
            return like(field, u'%' + LikeLiteral(value));
        }
        if (op == QStringLiteral("右包含")) { // the field begins with the value
            said(" right containing ");
            return like(field, LikeLiteral(value) + u'%');
        }
        return unknownComparison(caption, op);
    }

    static Result<QVariant> toNumber(const QString &value, const QString &caption)
    {
        if (!IsNumber(value))
            return Result<QVariant>::failure(
                QStringLiteral("The value \"%1\" of the query condition on %2 is not a number.").arg(value, caption));
        // Qt's conversions do not accept blanks inside a number and would give 0, so the blanks go
        // first: 1 200 would be read as 1200.
        QString digits = value;
        digits.remove(u' ');
        // A value without a decimal point stays a 64-bit integer, so long whole numbers keep every
        // digit that a double could round. Thus 12 is bound as an integer and 12.5 as a double.
        if (!digits.contains(u'.'))
            return QVariant(digits.toLongLong());
        return QVariant(digits.toDouble());
    }

    Result<QString> numberComparison(const QString &field, const QString &op, const QString &value,
                                     const QString &caption, const QString &shown, QString &explain)
    {
        struct Comparison {
            const char16_t *key;
            const char *sql;
            const char *words;
        };
        // The keys are compared as whole texts, so the order of the entries does not matter: 大于 is
        // not mistaken for the beginning of 大于等于.
        static const Comparison comparisons[] = {
            {u"大于", " > ", " greater than "},
            {u"小于", " < ", " less than "},
            {u"大于等于", " >= ", " greater than or egual "},
            {u"小于等于", " <= ", " less than or egual to "},
            {u"等于", " = ", " egual to "},
            {u"不等于", " <> ", " not egual to "},
        };
        for (const Comparison &c : comparisons) {
            if (op != QStringView(c.key))
                continue;
            // The value is converted only after the key has matched, so an operator that is not
            // offered is reported before a bad value.
            const Result<QVariant> number = toNumber(value, caption);
            if (!number)
                return fail(number.error());
            explain = caption + QLatin1String(c.words) + shown;
            return field + QLatin1String(c.sql) + marker(*number);
        }
        return unknownComparison(caption, op);
    }

    Result<QVariant> toDate(const QString &value, const QString &caption) const
    {
        const QDate date = TextToDate(value);
        if (!date.isValid())
            return Result<QVariant>::failure(
                QStringLiteral("The value \"%1\" of the query condition on %2 is not a date.").arg(value, caption));
        return QVariant(date);
    }

    // Days compare as days on both servers: the day of the field against the day given.
    Result<QString> dayComparison(const QString &field, const char *sql, const QString &value, const QString &caption)
    {
        const Result<QVariant> date = toDate(value, caption);
        if (!date)
            return fail(date.error());
        // Field and parameter both go through dayOf, so the two sides have the same form. A field
        // at 14:30 on the last day of a range therefore still meets " <= ".
        return m_dialect.dayOf(field) + QLatin1String(sql) + m_dialect.dayOf(marker(*date));
    }

    Result<QString> dateComparison(const QString &field, const QString &op, const QString &from,
                                   const QString &caption, const QString &shown, QString &explain)
    {
        if (op == QStringLiteral("等于")) {
            explain = QStringLiteral(" be part of ") + shown;
            return dayComparison(field, " = ", from, caption);
        }
        if (op != QStringLiteral("属于"))
            return unknownComparison(caption, op);
        explain = QStringLiteral("Time: ") + shown;
        const QString to = text(QStringLiteral("CValue2"));
        // Without this test both bounds would be skipped below and the row would end up as empty
        // parentheses, which is not valid SQL.
        if (from.isEmpty() && to.isEmpty())
            return fail(QStringLiteral("The query condition on %1 has no date.").arg(caption));
        QStringList bounds;
        // The lower bound goes first, so it gets the lower parameter number. With two values
        // already stored, a full range uses :Cond3 and :Cond4; with only the upper date given, the
        // single bound uses :Cond3.
        for (const auto &[value, sql] : {std::pair{from, " >= "}, std::pair{to, " <= "}}) {
            if (value.isEmpty())
                continue;
            const Result<QString> bound = dayComparison(field, sql, value, caption);
            if (!bound)
                return bound;
            bounds << *bound;
        }
        return bounds.join(QStringLiteral(" AND "));
    }

    const db::DataSet &m_rows;
    const int m_row;
    const db::Dialect &m_dialect;
    // Shared with the builders of the other rows; its size decides the name of the next marker.
    db::Params &m_values;
};

} // namespace

bool IsConditionFieldName(const QString &name)
{
    // Splitting a.ClientName gives two parts to check. An empty name, or an empty side of the
    // point, still yields an empty part, which isValidIdentifier gets to judge like the others.
    const QStringList parts = name.split(u'.');
    if (parts.size() > 2)
        return false;
    for (const QString &part : parts)
        if (!db::isValidIdentifier(part))
            return false;
    return true;
}

QString LikeLiteral(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

SqlCondition ContainsCondition(const db::Dialect &dialect, const QString &field, const QString &fragment,
                               const QString &param)
{
    // The parameter name is given without its colon, which is added for the text only. The field
    // is placed in the SQL as it stands, so the caller must pass a valid column name. An empty
    // fragment gives the pattern %%, which matches any text that is not null.
    return {dialect.likeInsensitive(field, u':' + param), {{param, u'%' + LikeLiteral(fragment) + u'%'}}};
}

Result<ConditionWhere> BuildConditionWhere(const db::DataSet &conditions, const db::Dialect &dialect)
{
    ConditionWhere built;
    QString &where = built.where.text;
    for (int row = 0; row < conditions.rowCount(); ++row) {
        // Anything other than "Or", an empty joint word included, joins with "and". SQL binds
        // "and" more tightly, so the rows A, Or B, and C mean A Or (B and C), not (A Or B) and C.
        const bool isOr =
            conditions.value(row, QStringLiteral("AndOr")).toString().trimmed().compare(u"Or", Qt::CaseInsensitive) == 0;
        if (row > 0)
            where += isOr ? QStringLiteral(" Or ") : QStringLiteral(" and ");
        // After the first row the explanation is no longer empty, so this test puts joiners in the
        // same places as the row number does for the SQL.
        built.explain += built.explain.isEmpty() ? QStringLiteral(" [")
                                                 : (isOr ? QStringLiteral("Or") : QStringLiteral("And")) + QStringLiteral(" [");
        QString explain;
        const Result<QString> comparison = RowBuilder(conditions, row, dialect, built.where.params).comparison(explain);
        if (!comparison)
            return Result<ConditionWhere>::failure(comparison.error());
        where += u'(' + *comparison + u')';
        built.explain += explain + QStringLiteral("] ");
    }
    return built;
}

Result<SqlCondition> JoinConditions(const QList<SqlCondition> &parts)
{
    SqlCondition joined;
    QStringList texts;
    for (const SqlCondition &part : parts) {
        if (part.isEmpty())
            continue;
        texts << u'(' + part.text.trimmed() + u')';
        for (const auto &[name, value] : part.params.entries()) {
            // Setting the name a second time would leave two markers sharing one value. Two
            // results of BuildConditionWhere both hold :Cond1 and are refused here unless one was
            // prefixed first.
            if (joined.params.contains(name))
                return Result<SqlCondition>::failure(
                    QStringLiteral("The parameter :%1 is used by two parts of a condition.").arg(name));
            joined.params.set(name, value);
        }
    }
    // The neutral condition lets a caller put the text after WHERE even when no part restricts
    // anything.
    joined.text = texts.isEmpty() ? QStringLiteral("1=1") : texts.join(QStringLiteral(" And "));
    return joined;
}

SqlCondition PrefixParameters(const SqlCondition &condition, const QString &prefix)
{
    // The pattern takes the longest possible name, so :Cond10 is not mistaken for :Cond1 followed
    // by a 0.
    static const QRegularExpression marker(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    SqlCondition renamed;
    qsizetype from = 0;
    for (auto it = marker.globalMatch(condition.text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A name after a double colon, as in the cast x::text, is not a parameter even if one has
        // that name. Such matches and unknown names are copied unchanged; with the prefix R, an
        // own :Cond1 becomes :RCond1.
        const bool own = condition.params.contains(m.captured(1)) && (m.capturedStart() == 0 ||
                                                                        condition.text.at(m.capturedStart() - 1) != u':');
        renamed.text += condition.text.mid(from, m.capturedStart() - from);
        renamed.text += own ? u':' + prefix + m.captured(1) : m.captured(0);
        from = m.capturedEnd();
    }
    // Copies what follows the last marker, or the whole text when there was none.
    renamed.text += condition.text.mid(from);
    for (const auto &[name, value] : condition.params.entries())
        renamed.params.set(prefix + name, value);
    return renamed;
}

Result<db::DataSet> OpenConditionRows(const db::Connection &connection)
{
    // A query without rows still brings back the columns, so condition rows can be appended with
    // the table's field names.
    return connection.query(QStringLiteral("select * from XTFilterTemp where 1=2"));
}

} // namespace tvx::frame
