#pragma once

#include <QMetaType>
#include <QVariant>

#include <optional>

namespace tvx::db {

// Order of two field values for sorting: nulls first, numbers by value, dates and times by
// time, everything else as text without regard to letter case. Negative, zero or positive.
int compareValues(const QVariant &a, const QVariant &b);

// A value prepared for the many comparisons of a sort: texts folded once, numbers and dates
// read once. compareSortValues orders exactly as compareValues. Refers to the value, which
// must outlive it.
struct SortValue {
    enum class Kind : quint8 { Null, Integer, Real, Moment, Time, Text, Other };
    Kind kind = Kind::Null;
    qint64 integer = 0;   // Integer; Moment as milliseconds; Time as milliseconds of the day
    double real = 0;      // Real
    QString folded;       // Text
    const QVariant *value = nullptr;
};
SortValue sortValueOf(const QVariant &value);
int compareSortValues(const SortValue &a, const SortValue &b);

// Whether two field values are the same value: numbers by value (a text that reads as a
// number matches it), dates by time, blobs by bytes, texts with the given case sensitivity.
// Change marks use it case-sensitively, so that a change of letter case is saved.
bool sameValue(const QVariant &a, const QVariant &b, Qt::CaseSensitivity cs);

// The value a field of `type` stores for `value`. Text typed for a number, date, time or
// flag field is converted (empty text is null); nullopt when it does not convert. Other
// values are kept as they are.
std::optional<QVariant> valueForField(const QVariant &value, QMetaType::Type type);

} // namespace tvx::db
