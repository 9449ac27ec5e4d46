#pragma once

#include <QMetaType>
#include <QVariant>

#include <optional>

namespace tvx::db {

// Order of two field values for sorting: nulls first, numbers by value, dates and times by
// time, everything else as text without regard to letter case. Negative, zero or positive.
int compareValues(const QVariant &a, const QVariant &b);

// Whether two field values are the same value: numbers by value (a text that reads as a
// number matches it), dates by time, blobs by bytes, texts with the given case sensitivity.
// Change marks use it case-sensitively, so that a change of letter case is saved.
bool sameValue(const QVariant &a, const QVariant &b, Qt::CaseSensitivity cs);

// The value a field of `type` stores for `value`. Text typed for a number, date, time or
// flag field is converted (empty text is null); nullopt when it does not convert. Other
// values are kept as they are.
std::optional<QVariant> valueForField(const QVariant &value, QMetaType::Type type);

} // namespace tvx::db
