#pragma once

#include "backoffice/reports/forms/TfrmRootReport.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;

namespace tvx::reports {

class QueryChart;

// A query window that shows its result as a chart above the grid: a bar or a pie chart of
// one label column against one value column, drawn again by every search. A double click
// on the grid or "Hide Condition" hides and shows the grid; a chart window never drills down.
class TfrmRootQryChart : public TfrmRootReport {
    Q_OBJECT

public:
    explicit TfrmRootQryChart(QWidget *parent = nullptr);

    // Set by a member at creation.
    void setChartColumns(const QString &labels, const QString &values);
    const QString &strXvalue() const { return m_xValue; }
    const QString &strYvalue() const { return m_yValue; }

    void IniForm() override;
    void DrillDown(int viewType) override;
    // Draws the chart from the result; a member may draw its own way.
    virtual void BindCharts();

    // Null until the window was first shown, or when the chart module is missing.
    QueryChart *chart() const { return m_chart; }
    QComboBox *cmbChartType() const { return m_kind; }
    QCheckBox *suiCheckBox1() const { return m_depth; }
    QSlider *zoomBar() const { return m_zoom; }
    QSlider *rotationBar() const { return m_rotation; }
    QSlider *elevationBar() const { return m_elevation; }
    QPushButton *SpeedButton1() const { return m_save; }
    // Asks for a .bmp file and writes the shown chart there.
    void SavePicture();

private:
    void applyDepth();
    void toggleGrid();

    QString m_xValue;
    QString m_yValue;
    QString m_strTitle;
    QueryChart *m_chart = nullptr;
    QWidget *m_chartPanel;
    QComboBox *m_kind;
    QCheckBox *m_depth;
    QSlider *m_zoom;
    QSlider *m_rotation;
    QSlider *m_elevation;
    QPushButton *m_save;
};

} // namespace tvx::reports
