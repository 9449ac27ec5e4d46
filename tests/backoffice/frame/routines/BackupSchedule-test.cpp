/*
 * Checks the arithmetic of backup slots on schedules built in memory, with the current moment
 * passed in, so neither a database nor the clock is involved. Each case gives a schedule, a
 * moment, the latest slot at or before it and whether a backup is due. A slot is due only when it
 * is later than LastBackUp.
 */
#include "backoffice/frame/routines/books/BackupSchedule.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tvx::frame;

namespace {

QDateTime at(int m, int d, int h, int min, int s = 0) { return QDateTime(QDate(2026, m, d), QTime(h, min, s)); }

constexpr int MondayAndThursday = 2 | 16;

// An invalid LastBackUp, passed as {}, means that no backup has been taken yet.
BackupScheduleRow daily(const QDateTime &last)
{
    BackupScheduleRow row;
    row.BackTime = QTime(23, 0);
    row.LastBackUp = last;
    return row;
}

BackupScheduleRow weekly(int weekdays, const QDateTime &last)
{
    BackupScheduleRow row;
    row.BackTime = QTime(9, 0);
    row.BackType = BackupEveryWeek;
    row.BackNum = weekdays;
    row.LastBackUp = last;
    return row;
}

// Its case looks at 23:30 with no earlier backup, when the same schedule switched on would be due;
// only the used flag holds it back.
BackupScheduleRow stopped()
{
    BackupScheduleRow row = daily({});
    row.used = false;
    return row;
}

struct SlotCase {
    const char *name;
    BackupScheduleRow schedule;
    QDateTime now;
    bool due;
    // Invalid when the schedule has no slot at all, as with no weekdays or when it is stopped.
    QDateTime slot;  // the latest slot at `now`
};

// GoogleTest finds this by argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const SlotCase &c, std::ostream *os) { *os << c.name; }

class Slots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(Slots, decideWhetherABackupIsDue)
{
    const SlotCase &c = GetParam();
    EXPECT_EQ(LatestBackupSlot(c.schedule, c.now), c.slot)
        << LatestBackupSlot(c.schedule, c.now).toString(Qt::ISODate).toStdString();
    // In missedSlotsRunOnce the last backup is from the 10th and four slots have passed by the
    // 15th at 09:00, yet only the latest, the 14th at 23:00, counts.
    EXPECT_EQ(IsBackupDue(c.schedule, c.now), c.due);
}

// 2026-12-13 is a Sunday, 12-14 a Monday, 12-17 a Thursday.
INSTANTIATE_TEST_SUITE_P(Cases, Slots, ::testing::Values(
    SlotCase{"dailyBeforeItsTime", daily(at(12, 14, 10, 0)), at(12, 14, 22, 59, 59), false, at(12, 13, 23, 0)},
    SlotCase{"dailyAtItsTime", daily(at(12, 14, 10, 0)), at(12, 14, 23, 0), true, at(12, 14, 23, 0)},
    SlotCase{"dailyNotTwiceInOneSlot", daily(at(12, 14, 23, 0)), at(12, 14, 23, 40), false, at(12, 14, 23, 0)},
    SlotCase{"dailyNextDay", daily(at(12, 14, 23, 0)), at(12, 15, 23, 0, 30), true, at(12, 15, 23, 0)},
    SlotCase{"missedSlotsRunOnce", daily(at(12, 10, 23, 0)), at(12, 15, 9, 0), true, at(12, 14, 23, 0)},
    SlotCase{"neverTakenIsDue", daily({}), at(12, 14, 23, 1), true, at(12, 14, 23, 0)},
    SlotCase{"weeklyOnMonday", weekly(MondayAndThursday, at(12, 10, 9, 0)), at(12, 14, 9, 5), true, at(12, 14, 9, 0)},
    SlotCase{"weeklyNotOnTuesday", weekly(MondayAndThursday, at(12, 14, 9, 0)), at(12, 15, 9, 30), false, at(12, 14, 9, 0)},
    SlotCase{"weeklyOnThursday", weekly(MondayAndThursday, at(12, 14, 9, 0)), at(12, 17, 9, 0), true, at(12, 17, 9, 0)},
    SlotCase{"weeklyNotOnSunday", weekly(MondayAndThursday, at(12, 10, 9, 0)), at(12, 13, 10, 0), false, at(12, 10, 9, 0)},
    SlotCase{"weeklyOnSundayAlone", weekly(1, at(12, 6, 9, 0)), at(12, 13, 9, 0), true, at(12, 13, 9, 0)},
    SlotCase{"weeklyWithoutWeekdays", weekly(0, {}), at(12, 14, 9, 5), false, QDateTime()},
    SlotCase{"stoppedNeverRuns", stopped(), at(12, 14, 23, 30), false, QDateTime()}));

// Qt numbers the days from Monday as 1 to Sunday as 7, while the bits start at Sunday, so Sunday
// has to wrap round to the lowest bit.
TEST(WeekdayBits, countFromSunday)
{
    EXPECT_EQ(WeekdayBit(Qt::Sunday), 1);
    EXPECT_EQ(WeekdayBit(Qt::Monday), 2);
    EXPECT_EQ(WeekdayBit(Qt::Thursday), 16);
    EXPECT_EQ(WeekdayBit(Qt::Saturday), 64);
}

} // namespace
