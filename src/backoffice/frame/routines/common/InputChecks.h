#pragma once

#include <QDate>
#include <QString>

namespace tvx::frame {

// True for a whole number ("12", "-3") or two whole numbers joined by one "." ("12.50",
// "7 . 25"); blanks around each part are ignored, each part must fit a 32-bit integer,
// and only the first part may carry a sign.
bool IsNumber(const QString &text);

// The date a typed text stands for: the system's short date format, or year-month-day
// with "-", "/" or "." between the numbers. Invalid when the text is no date.
QDate TextToDate(const QString &text);
bool IsDate(const QString &text);

} // namespace tvx::frame
