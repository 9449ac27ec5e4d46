/*
 * Finds the first or last day of a month, week or year that lies a number of periods away from a
 * date. The month and year functions work out a plain QDate first and let atMidnight put it into a
 * copy of the given QDateTime; the week functions shift the QDateTime itself and so keep its time
 * of day. An invalid date passes through the steps as an invalid value, so a caller can test the
 * result alone.
 */
#include "backoffice/frame/routines/common/DatePeriods.h"

namespace tvx::frame {

namespace {

// The day at midnight, in the time spec of `like`.
QDateTime atMidnight(const QDate &day, const QDateTime &like)
{
    if (!day.isValid())
        return {};
    QDateTime result = like;
    result.setTime(QTime(0, 0));
    result.setDate(day);
    return result;
}

QDate movedMonth(int monthOffset, const QDateTime &date)
{
    // addMonths turns a day missing from the target month into that month's last day.
    return date.isValid() ? date.date().addMonths(monthOffset) : QDate();
}

// Sunday 1 to Saturday 7.
int sundayBasedWeekday(const QDate &day) { return day.dayOfWeek() % 7 + 1; }

QDateTime weekDay(int weekOffset, const QDateTime &date, int dayInWeek)
{
    if (!date.isValid())
        return {};
    const QDateTime moved = date.addDays(7LL * weekOffset);
    // For a Wednesday (4) the first day is 1 - 4 = -3 days away and the last day 7 - 4 = 3 days
    // ahead.
    return moved.addDays(dayInWeek - sundayBasedWeekday(moved.date()));
}

QDate yearDay(int yearOffset, const QDateTime &date, int month, int day)
{
    if (!date.isValid())
        return {};
    const int year = date.date().year() + yearOffset;
    // QDate reads negative years as years BCE, so without this test a large negative offset could
    // give a valid date.
    return year >= 1 ? QDate(year, month, day) : QDate();
}

} // namespace

QDateTime GetMonthFirstDay(int monthOffset, const QDateTime &date)
{
    const QDate moved = movedMonth(monthOffset, date);
    return atMidnight(moved.isValid() ? QDate(moved.year(), moved.month(), 1) : QDate(), date);
}

QDateTime GetMonthLastDay(int monthOffset, const QDateTime &date)
{
    const QDate moved = movedMonth(monthOffset, date);
    return atMidnight(moved.isValid() ? QDate(moved.year(), moved.month(), moved.daysInMonth()) : QDate(),
                      date);
}

QDateTime GetWeekFirstDay(int weekOffset, const QDateTime &date) { return weekDay(weekOffset, date, 1); }

QDateTime GetWeekLastDay(int weekOffset, const QDateTime &date) { return weekDay(weekOffset, date, 7); }

QDateTime GetYearFirstDay(int yearOffset, const QDateTime &date)
{
    return atMidnight(yearDay(yearOffset, date, 1, 1), date);
}

QDateTime GetYearLastDay(int yearOffset, const QDateTime &date)
{
    return atMidnight(yearDay(yearOffset, date, 12, 31), date);
}

} // namespace tvx::frame
