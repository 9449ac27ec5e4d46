#pragma once

#include "backoffice/frame/forms/desk/DeskChart.h"

#include <QChartView>

class QBarCategoryAxis;
class QLineSeries;
class QValueAxis;

namespace tvx::frame {

// The turnover graph drawn by Qt Charts: a red line with the amount at each point.
class DeskChartView : public QChartView, public DeskChart {
    Q_OBJECT

public:
    DeskChartView(QWidget *parent, const QColor &background);

    QWidget *widget() override { return this; }
    void plot(const QStringList &labels, const QList<double> &amounts) override;
    void clear() override;

private:
    QLineSeries *m_series;
    QBarCategoryAxis *m_days;
    QValueAxis *m_amounts;
};

} // namespace tvx::frame
