/*
 * Turns QVariants into the numbers, conditions and printed texts that report expressions work
 * with, keeping no state of its own. number() is the common reading of numbers, flags and numeric
 * texts, and holds() falls back on it for values that are not texts. Texts are judged as written,
 * so "0.0" holds although number() reads it as zero.
 */
#include "platform/report/ReportValues.h"

#include "platform/grid/DisplayFormat.h"

#include <QDateTime>

namespace tvx::report::values {

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QChar;
}

bool isInteger(const QVariant &value)
{
    return grid::format::isNumberType(value.typeId()) && value.typeId() != QMetaType::Double &&
           value.typeId() != QMetaType::Float;
}

// Texts are trimmed and read with a decimal point whatever the locale: " 12.5 " gives 12.5, "12,5"
// gives nullopt. An empty text gives nullopt too, unlike null.
std::optional<double> number(const QVariant &value)
{
    if (value.isNull())
        return 0.0;
    if (grid::format::isNumberType(value.typeId()) || value.typeId() == QMetaType::Bool)
        return value.toDouble();
    if (isText(value)) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

bool holds(const QVariant &value)
{
    if (value.isNull())
        return false;
    if (isText(value)) {
        const QString t = value.toString().trimmed();
        return !t.isEmpty() && t != u"0" && t.compare(u"false", Qt::CaseInsensitive) != 0;
    }
    const auto n = number(value);
    // A non-null value that has no number holds by being present.
    return n ? *n != 0 : true;
}

QString text(const QVariant &value, const QString &format)
{
    if (!format.isEmpty() && !value.isNull()) {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(format);
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(format);
    }
    return grid::format::text(value, format);
}

} // namespace tvx::report::values
