#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace tvx::reports {

enum class ChartKind { Bar, Pie };

// The chart of a chart query window: a bar chart and a pie chart over the same labels and
// values, one of them shown. It lives in a module of its own beside the program, loaded when
// the first chart window opens, so that starting the program does not load the chart
// library. The widget belongs to the parent it was built in.
class QueryChart {
public:
    virtual QWidget *widget() = 0;
    // Replaces what both charts show; both take `title`.
    virtual void plot(const QString &title, const QStringList &labels, const QList<double> &values) = 0;
    virtual void setKind(ChartKind kind) = 0;
    virtual ChartKind kind() const = 0;
    // The depth look: on or off, turned by `rotation` and raised by `elevation` (0 to 100).
    virtual void setDepth(bool on, int rotation, int elevation) = 0;
    // 100 is the chart's own size.
    virtual void setZoom(int percent) = 0;
    // Writes the shown chart as a bitmap file.
    virtual Status savePicture(const QString &fileName) = 0;
    // What the shown chart holds: one slice or bar per label.
    virtual QStringList labels() const = 0;

protected:
    ~QueryChart() = default;
};

// The module's file beside the program.
QString QueryChartModulePath();
// Loads the module (once) and builds a chart in `parent`; the error says which file could not
// be loaded and why.
Result<QueryChart *> CreateQueryChart(const QString &modulePath, QWidget *parent);

} // namespace tvx::reports

// The module's one entry point, looked up by this name.
using TvxCreateQueryChart = tvx::reports::QueryChart *(*)(QWidget *parent);
inline constexpr char TvxCreateQueryChartName[] = "tvx_create_query_chart";
