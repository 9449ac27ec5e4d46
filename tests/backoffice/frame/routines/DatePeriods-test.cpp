/*
 * Checks the routines that give the first or last day of a month, week or year at a whole number
 * of periods from a date. Each case carries the routine to call, so one test body serves them all.
 * Weeks run from Sunday to Saturday and keep the time of day, whereas month and year results fall
 * at midnight.
 */
#include "backoffice/frame/routines/common/DatePeriods.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tvx::frame;

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

struct PeriodCase {
    const char *name;
    std::function<QDateTime(int, const QDateTime &)> routine;
    // Whole periods to move: 0 is the period containing the date, -1 the one before, 1 the one
    // after.
    int offset;
    QDateTime date;
    QDateTime expected;
};

void PrintTo(const PeriodCase &c, std::ostream *os) { *os << c.name; }

class Periods : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(Periods, giveTheDayOfThePeriod)
{
    const auto &c = GetParam();
    // An invalid date, or a result before the calendar such as year 1 moved back by 2, is expected
    // to give an invalid QDateTime, and two invalid ones compare equal.
    EXPECT_EQ(c.routine(c.offset, c.date), c.expected)
        << c.routine(c.offset, c.date).toString(Qt::ISODate).toStdString();
}

// 2026-12-16 is a Wednesday, 2026-12-13 a Sunday, 2026-12-19 a Saturday.
INSTANTIATE_TEST_SUITE_P(Cases, Periods, ::testing::Values(
    PeriodCase{"leapFebruary", GetMonthLastDay, 0, at(2008, 2, 10, 9, 30), at(2008, 2, 29)},
    PeriodCase{"dayMissingInNextMonth", GetMonthLastDay, 1, at(2009, 1, 31), at(2009, 2, 28)},
    PeriodCase{"sameMonth", GetMonthLastDay, 0, at(2009, 1, 31), at(2009, 1, 31)},
    PeriodCase{"monthBackOverYear", GetMonthFirstDay, -2, at(2009, 1, 31, 18), at(2008, 11, 1)},
    PeriodCase{"monthForwardOverYear", GetMonthLastDay, 13, at(2008, 12, 5), at(2010, 1, 31)},
    PeriodCase{"sundayIsItsOwnWeekStart", GetWeekFirstDay, 0, at(2026, 12, 13), at(2026, 12, 13)},
    PeriodCase{"saturdayEndsTheWeek", GetWeekFirstDay, 0, at(2026, 12, 19), at(2026, 12, 13)},
    PeriodCase{"previousWeek", GetWeekFirstDay, -1, at(2026, 12, 16), at(2026, 12, 6)},
    PeriodCase{"weekKeepsTimeOfDay", GetWeekFirstDay, 0, at(2026, 12, 16, 15, 30), at(2026, 12, 13, 15, 30)},
    PeriodCase{"weekEndOverYear", GetWeekLastDay, 1, at(2026, 12, 30, 8), at(2027, 1, 9, 8)},
    PeriodCase{"saturdayIsItsOwnWeekEnd", GetWeekLastDay, 0, at(2026, 12, 19), at(2026, 12, 19)},
    PeriodCase{"yearStart", GetYearFirstDay, 0, at(2026, 7, 4, 12), at(2026, 1, 1)},
    PeriodCase{"yearEndWhateverTheMonth", GetYearLastDay, 0, at(2026, 1, 1), at(2026, 12, 31)},
    PeriodCase{"previousYearEnd", GetYearLastDay, -1, at(2026, 12, 31, 23, 59), at(2025, 12, 31)},
    PeriodCase{"beforeTheCalendar", GetYearFirstDay, -2, at(1, 5, 5), QDateTime()},
    PeriodCase{"invalidDate", GetMonthFirstDay, 0, QDateTime(), QDateTime()}));

} // namespace
