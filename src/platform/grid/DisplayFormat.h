#pragma once

#include <QString>
#include <QVariant>

namespace tvx::grid {

// Display formats of fields as grids show them.
//
// A number format is a run of '0', '#', ',' and '.', with literal text allowed before and
// after it: '0' is a digit always shown, '#' a digit shown when it is not a leading or
// trailing zero, ',' groups thousands; "0.###" shows up to three decimals, "#,##0.00"
// exactly two. Values round half away from zero to the last decimal place shown.
// A format of asterisks only ("******") masks the column: it shows the format itself
// whatever the value.
namespace format {

bool isMask(const QString &format);
bool isNumberType(int typeId);

QString number(double value, const QString &format);

// The text of a field value: masked, a formatted number, a date as "yyyy-MM-dd", a
// date-time as "yyyy-MM-dd HH:mm:ss"; a number without a format shows at most four
// decimals (the scale amounts are stored at). Null shows as empty text.
QString text(const QVariant &value, const QString &format);

// A number as an editor starts from: every decimal it holds, no grouping.
QString editText(const QVariant &value);

} // namespace format

} // namespace tvx::grid
