/*
 * Lists the presets of the time menu, names them and works out the dates each one covers.
 * PresetPeriodOn takes the server's date as its reference, so the clock of the local machine plays
 * no part, and leaves the calendar arithmetic to the DatePeriods routines.
 */
#include "backoffice/reports/rules/TimePresets.h"

#include "backoffice/frame/routines/common/DatePeriods.h"

namespace tvx::reports {

const QList<TimePreset> &TimePresets()
{
    static const QList<TimePreset> presets = {TimePreset::Today,     TimePreset::ThisWeek,  TimePreset::LastWeek,
                                              TimePreset::ThisMonth, TimePreset::LastMonth, TimePreset::ThisYear,
                                              TimePreset::LastYear};
    return presets;
}

QString PresetCaption(TimePreset preset)
{
    switch (preset) {
    case TimePreset::Today: return QStringLiteral("Today");
    case TimePreset::ThisWeek: return QStringLiteral("This week");
    case TimePreset::LastWeek: return QStringLiteral("Last week");
    case TimePreset::ThisMonth: return QStringLiteral("This month");
    case TimePreset::LastMonth: return QStringLiteral("Last month");
    case TimePreset::ThisYear: return QStringLiteral("This year");
    case TimePreset::LastYear: return QStringLiteral("Last year");
    }
    return {};
}

PresetPeriod PresetPeriodOn(TimePreset preset, const QDate &serverDate)
{
    // The period routines work on date and time, so the date is set to midnight here and the time
    // is dropped again in the lambda below.
    const QDateTime day(serverDate, QTime(0, 0));
    const auto period = [](const QDateTime &from, const QDateTime &to, const char *explain) {
        return PresetPeriod{from.date(), to.date(), QString::fromUtf8(explain)};
    };
    switch (preset) {
    case TimePreset::Today:
        return period(day, day, "[Time: Today]");
    case TimePreset::ThisWeek:
        // The first argument shifts by whole periods: 0 is the current one, -1 the one before. For
        // Wednesday 2024-05-15 this week is 2024-05-12 to 2024-05-18 and last week 2024-05-05 to
        // 2024-05-11.
        return period(frame::GetWeekFirstDay(0, day), frame::GetWeekLastDay(0, day), "[Time: This week]");
    case TimePreset::LastWeek:
        return period(frame::GetWeekFirstDay(-1, day), frame::GetWeekLastDay(-1, day), "[Time: Last week]");
    case TimePreset::ThisMonth:
        return period(frame::GetMonthFirstDay(0, day), frame::GetMonthLastDay(0, day), "[Time: This month]");
    case TimePreset::LastMonth:
        return period(frame::GetMonthFirstDay(-1, day), frame::GetMonthLastDay(-1, day), "[Time: Last month]");
    case TimePreset::ThisYear:
        // The menu has always read so.
        return period(frame::GetYearFirstDay(0, day), frame::GetYearLastDay(0, day), "[Time: Thie year]");
    case TimePreset::LastYear:
        return period(frame::GetYearFirstDay(-1, day), frame::GetYearLastDay(-1, day), "[Time: Last year]");
    }
    // Reached just for a value outside the enumeration; the bounds are then invalid dates.
    return {};
}

} // namespace tvx::reports
