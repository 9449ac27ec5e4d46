/*
 * Orders, matches and converts variants of differing types. compareValues orders two variants
 * directly; for sorting, sortValueOf works out a value's kind and key once, and compareSortValues
 * compares these, falling back to compareValues where the kinds give no common key. A SortValue
 * points to its variant, which must outlive it. sameValue tests equality with a tolerance for
 * fractions, so it can match numbers that the ordering keeps apart. valueForField turns text into
 * the type of a field.
 */
#include "platform/db/ValueCompare.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace tvx::db {

namespace {

bool isIntegralType(int id)
{
    switch (id) {
    case QMetaType::Bool: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isNumericType(int id)
{
    return isIntegralType(id) || id == QMetaType::Double || id == QMetaType::Float;
}

// The double a value holds, read inline; null for anything else. Comparing computed numbers
// is the common case, and the general path costs several calls per side.
const double *doubleIn(const QVariant &v)
{
    const QVariant::Private &d = v.data_ptr();
    // A null double gives no pointer either, so sameValue goes on to its own null test.
    return !d.is_null && d.type() == QMetaType::fromType<double>() ? static_cast<const double *>(d.storage()) : nullptr;
}

bool isDateType(int id) { return id == QMetaType::QDate || id == QMetaType::QDateTime; }

bool isTextType(int id) { return id == QMetaType::QString || id == QMetaType::QByteArray; }

QDateTime asDateTime(const QVariant &v)
{
    // A date stands for the start of its day in local time, so it sorts before any later moment of
    // that day.
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString t = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    // Text that is no ISO date either leaves the result invalid, which sameValue and valueForField
    // test for.
    if (!dt.isValid())
        dt = QDate::fromString(t, Qt::ISODate).startOfDay();
    return dt;
}

template <typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareNumbers(const QVariant &a, const QVariant &b)
{
    // Whole numbers are compared as 64-bit integers, because doubles merge neighbours above 2^53:
    // 9007199254740993 would equal 9007199254740992.
    if (isIntegralType(a.metaType().id()) && isIntegralType(b.metaType().id()))
        return threeWay(a.toLongLong(), b.toLongLong());
    return threeWay(a.toDouble(), b.toDouble());
}

// Doubles that differ only in the last bits of their mantissa are one value: they come
// from the same decimal figure computed two ways.
bool sameNumber(double a, double b)
{
    // The scale is at least 1, so near zero the tolerance is a fixed 1e-12, while at 1000000 it is
    // 1e-6. The sum 0.1 + 0.2 differs from 0.3 by about 6e-17 and counts as the same.
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-12 * scale;
}

std::optional<double> numberOf(const QVariant &v)
{
    if (isNumericType(v.metaType().id()))
        return v.toDouble();
    if (v.metaType().id() != QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    // The C locale reads "1.5" alike on every machine, whatever the user's decimal sign; "1,5" is
    // no number here.
    const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace

int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull(), bn = b.isNull();
    // Nulls equal each other and sort before every value.
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const int ta = a.metaType().id(), tb = b.metaType().id();
    if (isNumericType(ta) && isNumericType(tb))
        return compareNumbers(a, b);
    if (isDateType(ta) && isDateType(tb))
        return threeWay(asDateTime(a), asDateTime(b));
    if (ta == QMetaType::QTime && tb == QMetaType::QTime)
        return threeWay(a.toTime(), b.toTime());
    // Folded texts, as a sort compares them (sortValueOf).
    return a.toString().toCaseFolded().compare(b.toString().toCaseFolded());
}

SortValue sortValueOf(const QVariant &value)
{
    SortValue s;
    s.value = &value;
    if (value.isNull())
        return s;
    const int t = value.metaType().id();
    if (isIntegralType(t)) {
        s.kind = SortValue::Kind::Integer;
        s.integer = value.toLongLong();
    } else if (isNumericType(t)) {
        s.kind = SortValue::Kind::Real;
        s.real = value.toDouble();
    } else if (isDateType(t)) {
        s.kind = SortValue::Kind::Moment;
        // Milliseconds since the epoch turn dates and moments into one integer key, so a column
        // that mixes both still sorts by time.
        s.integer = asDateTime(value).toMSecsSinceEpoch();
    } else if (t == QMetaType::QTime) {
        s.kind = SortValue::Kind::Time;
        s.integer = value.toTime().msecsSinceStartOfDay();
    } else if (t == QMetaType::QString) {
        s.kind = SortValue::Kind::Text;
        s.folded = value.toString().toCaseFolded();
    } else {
        // No key is worked out; such a value is compared through its variant.
        s.kind = SortValue::Kind::Other;
    }
    return s;
}

int compareSortValues(const SortValue &a, const SortValue &b)
{
    using K = SortValue::Kind;
    if (a.kind == K::Null || b.kind == K::Null)
        return a.kind == b.kind ? 0 : (a.kind == K::Null ? -1 : 1);
    if (a.kind == b.kind) {
        switch (a.kind) {
        // Moments and times share the integer field, but only equal kinds get here, so one is
        // never measured against the other.
        case K::Integer: case K::Moment: case K::Time: return threeWay(a.integer, b.integer);
        case K::Real: return threeWay(a.real, b.real);
        case K::Text: return a.folded.compare(b.folded);
        default: break;
        }
    } else if ((a.kind == K::Integer || a.kind == K::Real) && (b.kind == K::Integer || b.kind == K::Real)) {
        // A mixed pair is compared as doubles, as compareNumbers does: 2 against 2.5 gives -1.
        return threeWay(a.kind == K::Real ? a.real : double(a.integer), b.kind == K::Real ? b.real : double(b.integer));
    }
    // Kinds without a common key end up as folded texts: the text "10" sorts before the number 9,
    // because "1" comes before "9".
    return compareValues(*a.value, *b.value);
}

bool sameValue(const QVariant &a, const QVariant &b, Qt::CaseSensitivity cs)
{
    if (const double *x = doubleIn(a), *y = doubleIn(b); x && y)
        return sameNumber(*x, *y);
    // Two nulls are the same value here, unlike in an SQL comparison.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const int ta = a.metaType().id(), tb = b.metaType().id();
    // One numeric side is enough: the text "1.50" equals the number 1.5, and a text that is no
    // number equals none.
    if (isNumericType(ta) || isNumericType(tb)) {
        if (isIntegralType(ta) && isIntegralType(tb))
            return a.toLongLong() == b.toLongLong();
        const auto x = numberOf(a), y = numberOf(b);
        return x && y && sameNumber(*x, *y);
    }
    if (isDateType(ta) || isDateType(tb)) {
        const QDateTime x = asDateTime(a), y = asDateTime(b);
        // The validity test keeps two unreadable moments from counting as equal.
        return x.isValid() && x == y;
    }
    // Two byte arrays must match byte for byte, even when the caller ignores letter case.
    if (ta == QMetaType::QByteArray && tb == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    if ((isTextType(ta) || ta == QMetaType::QTime) && (isTextType(tb) || tb == QMetaType::QTime))
        return QString::compare(a.toString(), b.toString(), cs) == 0;
    return ta == tb && a == b;
}

std::optional<QVariant> valueForField(const QVariant &value, QMetaType::Type type)
{
    // Only text is converted; a value of another type passes unchanged, even if it is not the
    // field's type.
    if (value.metaType().id() != QMetaType::QString || type == QMetaType::QString
        || type == QMetaType::QByteArray || type == QMetaType::UnknownType)
        return value;
    const QString t = value.toString().trimmed();
    // Blank text is an empty field, a null of the field's type, and not a failed conversion.
    if (t.isEmpty())
        return QVariant(QMetaType(type));
    if (isNumericType(type) && type != QMetaType::Bool) {
        bool ok = false;
        QVariant v;
        // An integer field refuses "12.5" here and does not round it.
        if (isIntegralType(type))
            v = QLocale::c().toLongLong(t, &ok);
        else
            v = QLocale::c().toDouble(t, &ok);
        if (!ok || !v.convert(QMetaType(type)))
            return std::nullopt;
        return v;
    }
    switch (type) {
    case QMetaType::Bool:
        // Either letter case of the words is taken, but a text such as "yes" or "2" is refused.
        if (t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return QVariant(false);
        return std::nullopt;
    case QMetaType::QDate: {
        // Text with a time of day is accepted too, and the time is dropped.
        const QDate d = asDateTime(QVariant(t)).date();
        return d.isValid() ? std::optional<QVariant>(d) : std::nullopt;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = asDateTime(QVariant(t));
        return dt.isValid() ? std::optional<QVariant>(dt) : std::nullopt;
    }
    case QMetaType::QTime: {
        const QTime tm = QTime::fromString(t, Qt::ISODate);
        return tm.isValid() ? std::optional<QVariant>(tm) : std::nullopt;
    }
    default:
        // A type without a rule of its own gets the text as it came, untrimmed.
        return value;
    }
}

} // namespace tvx::db
