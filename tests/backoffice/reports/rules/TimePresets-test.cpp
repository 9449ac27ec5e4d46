/*
 * Checks the first and last day that each time preset gives for a fixed "today", and the texts
 * shown for the presets. Today is passed in, so the results don't depend on the clock. The cases
 * sit on the edges of weeks, months and years, where date arithmetic goes wrong most easily.
 */
#include "backoffice/reports/rules/TimePresets.h"

#include <gtest/gtest.h>

using namespace tvx::reports;

namespace {

struct Case {
    const char *name;
    TimePreset preset;
    QDate today;
    QDate from;
    QDate to;
};

class Presets : public ::testing::TestWithParam<Case> {};

TEST_P(Presets, coverWholeDaysAroundWeekMonthAndYearEnds)
{
    const Case &c = GetParam();
    // Both ends are inclusive days: Today gives the same date twice.
    const PresetPeriod period = PresetPeriodOn(c.preset, c.today);
    EXPECT_EQ(period.from, c.from) << c.name;
    EXPECT_EQ(period.to, c.to) << c.name;
}

// Weeks run from Sunday to Saturday: Sunday 2024-03-03 opens the week ending 03-09, while Saturday
// 2022-01-01 closes the one begun on 2021-12-26. Last month is a whole calendar month, so
// 2023-03-31 gives February 1 to 28.
INSTANTIATE_TEST_SUITE_P(
    Periods, Presets,
    ::testing::Values(
        Case{"todayOnNewYearsEve", TimePreset::Today, {2024, 12, 31}, {2024, 12, 31}, {2024, 12, 31}},
        Case{"thisWeekOnASunday", TimePreset::ThisWeek, {2024, 3, 3}, {2024, 3, 3}, {2024, 3, 9}},
        Case{"thisWeekOnASaturdayAcrossTheYear", TimePreset::ThisWeek, {2022, 1, 1}, {2021, 12, 26}, {2022, 1, 1}},
        Case{"lastWeekOnASunday", TimePreset::LastWeek, {2024, 3, 3}, {2024, 2, 25}, {2024, 3, 2}},
        Case{"thisMonthInALeapFebruary", TimePreset::ThisMonth, {2024, 2, 29}, {2024, 2, 1}, {2024, 2, 29}},
        Case{"lastMonthOnMarchThirtyFirst", TimePreset::LastMonth, {2023, 3, 31}, {2023, 2, 1}, {2023, 2, 28}},
        Case{"lastMonthInJanuary", TimePreset::LastMonth, {2024, 1, 15}, {2023, 12, 1}, {2023, 12, 31}},
        Case{"thisYearOnItsLastDay", TimePreset::ThisYear, {2024, 12, 31}, {2024, 1, 1}, {2024, 12, 31}},
        Case{"lastYearOnNewYearsDay", TimePreset::LastYear, {2024, 1, 1}, {2023, 1, 1}, {2023, 12, 31}}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(PresetTexts, areTheMenuItemsAndExplanationsAsOperatorsKnowThem)
{
    QStringList captions;
    QStringList explains;
    // TimePresets() sets the order of both joined texts, so moving a preset there fails this test
    // too. The date passed is arbitrary, as the explanation names the preset and not its days.
    for (const TimePreset preset : TimePresets()) {
        captions << PresetCaption(preset);
        explains << PresetPeriodOn(preset, QDate(2024, 5, 5)).explain;
    }
    EXPECT_EQ(captions.join('|').toStdString(), "Today|This week|Last week|This month|Last month|This year|Last year");
    EXPECT_EQ(explains.join('|').toStdString(), "[Time: Today]|[Time: This week]|[Time: Last week]|[Time: This month]|"
                                                "[Time: Last month]|[Time: Thie year]|[Time: Last year]");
}

} // namespace
