#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QStringList>

class QColor;
class QWidget;

namespace tvx::frame {

// The desktop's daily turnover graph. It lives in a module of its own beside the program,
// loaded when the graph is first built, so that starting the program does not load the
// chart library. The graph's widget belongs to the parent it was built in.
class DeskChart {
public:
    virtual QWidget *widget() = 0;
    // One point per amount, labelled below with the label of the same place; replaces what
    // the graph showed.
    virtual void plot(const QStringList &labels, const QList<double> &amounts) = 0;
    virtual void clear() = 0;

protected:
    ~DeskChart() = default;
};

// The module's file beside the program.
QString DeskChartModulePath();
// Loads the module at `modulePath` (once) and builds a graph in `parent`; the error says
// which file could not be loaded and why.
Result<DeskChart *> CreateDeskChart(const QString &modulePath, QWidget *parent, const QColor &background);

} // namespace tvx::frame

// The module's one entry point, looked up by this name.
using TvxCreateDeskChart = tvx::frame::DeskChart *(*)(QWidget *parent, const QColor &background);
inline constexpr char TvxCreateDeskChartName[] = "tvx_create_desk_chart";
