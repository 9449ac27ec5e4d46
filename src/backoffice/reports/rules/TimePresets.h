#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace tvx::reports {

// The periods of a query window's "Time" menu.
enum class TimePreset { Today, ThisWeek, LastWeek, ThisMonth, LastMonth, ThisYear, LastYear };

struct PresetPeriod {
    QDate from;
    QDate to;
    QString explain;  // shown as the condition when the preset replaces the panel's
};

// The menu items in menu order.
const QList<TimePreset> &TimePresets();
QString PresetCaption(TimePreset preset);

// The period of a preset around the server's date: weeks run Sunday to Saturday, both ends
// are whole days. An invalid date gives invalid bounds.
PresetPeriod PresetPeriodOn(TimePreset preset, const QDate &serverDate);

// The default period of the query windows: the server's current month.
inline constexpr const char *ThisMonthExplain = "[ Time:This month ]";

} // namespace tvx::reports
