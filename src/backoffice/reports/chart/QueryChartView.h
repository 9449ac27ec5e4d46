#pragma once

#include "backoffice/reports/forms/QueryChart.h"

#include <QWidget>

class QBarSeries;
class QBarSet;
class QBarCategoryAxis;
class QChartView;
class QPieSeries;
class QStackedWidget;
class QValueAxis;

namespace tvx::reports {

// The two charts drawn by Qt Charts, flat: the depth look is a shadow cast by the chart,
// which the rotation turns around it and the elevation lifts.
class QueryChartView : public QWidget, public QueryChart {
    Q_OBJECT

public:
    explicit QueryChartView(QWidget *parent);

    QWidget *widget() override { return this; }
    void plot(const QString &title, const QStringList &labels, const QList<double> &values) override;
    void setKind(ChartKind kind) override;
    ChartKind kind() const override { return m_kind; }
    void setDepth(bool on, int rotation, int elevation) override;
    void setZoom(int percent) override;
    Status savePicture(const QString &fileName) override;
    QStringList labels() const override { return m_labels; }

private:
    QChartView *shown() const;

    ChartKind m_kind = ChartKind::Bar;
    QStringList m_labels;
    QStackedWidget *m_pages;
    QChartView *m_bar;
    QChartView *m_pie;
    QBarSeries *m_barSeries;
    QBarCategoryAxis *m_categories;
    QValueAxis *m_values;
    QPieSeries *m_pieSeries;
};

} // namespace tvx::reports
