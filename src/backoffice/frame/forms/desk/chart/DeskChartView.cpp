/*
 * Plots one series of amounts over day labels and offers the view through an exported factory
 * function. The series and both axes are made once and kept; plot and clear change just their
 * contents.
 */
#include "backoffice/frame/forms/desk/chart/DeskChartView.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace tvx::frame {

DeskChartView::DeskChartView(QWidget *parent, const QColor &background)
    : QChartView(parent), m_series(new QLineSeries), m_days(new QBarCategoryAxis), m_amounts(new QValueAxis)
{
    QPen pen(Qt::red);
    pen.setWidth(2);
    m_series->setPen(pen);
    m_series->setPointsVisible(true);
    m_series->setPointLabelsVisible(true);
    m_series->setPointLabelsFormat(QStringLiteral("@yPoint"));
    m_series->setPointLabelsClipping(false);
    auto *graph = new QChart;
    graph->addSeries(m_series);
    graph->legend()->hide();
    graph->setBackgroundBrush(background);
    graph->addAxis(m_days, Qt::AlignBottom);
    graph->addAxis(m_amounts, Qt::AlignLeft);
    // An axis can be attached once the chart holds both it and the series, so these calls follow
    // addSeries and addAxis. The chart owns all three, and the view owns the chart.
    m_series->attachAxis(m_days);
    m_series->attachAxis(m_amounts);
    setChart(graph);
    setRenderHint(QPainter::Antialiasing);
}

void DeskChartView::plot(const QStringList &labels, const QList<double> &amounts)
{
    m_series->clear();
    // Starting at 0 keeps negative amounts from setting the top. A highest amount of 200 gives the
    // range 0 to 230; without a positive amount the range is 0 to 1, so it does not collapse.
    double top = 0;
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        // The index is the x value because category i sits at position i, which puts labels[i]
        // under amounts[i].
        m_series->append(double(i), amounts[i]);
        top = std::max(top, amounts[i]);
    }
    m_days->setCategories(labels);
    // room above the highest point for its value mark
    m_amounts->setRange(0, top > 0 ? top * 1.15 : 1);
}

void DeskChartView::clear()
{
    m_series->clear();
    m_days->clear();
}

} // namespace tvx::frame

// C linkage keeps the exported name unmangled, so it can be looked up by this exact text.
extern "C" Q_DECL_EXPORT tvx::frame::DeskChart *tvx_create_desk_chart(QWidget *parent, const QColor &background)
{
    return new tvx::frame::DeskChartView(parent, background);
}
