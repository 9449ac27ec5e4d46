#pragma once

#include <QDateTime>

namespace tvx::frame {

// First and last days of the month, week or year that lies `offset` periods (negative for
// the past) from a date. Weeks run from Sunday to Saturday. Month and year results have no
// time of day; week results keep the time of day of the given date. An invalid date, or a
// result outside the calendar, gives an invalid QDateTime.
QDateTime GetMonthFirstDay(int monthOffset, const QDateTime &date);
QDateTime GetMonthLastDay(int monthOffset, const QDateTime &date);
QDateTime GetWeekFirstDay(int weekOffset, const QDateTime &date);
QDateTime GetWeekLastDay(int weekOffset, const QDateTime &date);
QDateTime GetYearFirstDay(int yearOffset, const QDateTime &date);
QDateTime GetYearLastDay(int yearOffset, const QDateTime &date);

} // namespace tvx::frame
