#pragma once

#include "platform/report/ReportBand.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;

namespace tvx::report {

// The properties of the selected band: its kind, name and height, the data set a data band
// prints (one of the window's, or typed), the keys that join a detail band to its master and
// the condition of a group header. Each edit is handed on at once, objects left out.
class BandPanel : public QWidget {
    Q_OBJECT

public:
    explicit BandPanel(QWidget *parent = nullptr);

    // The data sets the window gives, offered for data bands.
    void setDataSets(const QStringList &names);
    void showBand(const ReportBand &band);

    QComboBox *dataSetBox() const { return m_dataSet; }

signals:
    void changed(const ReportBand &band);

private:
    void apply();
    void showRows(BandKind kind);

    ReportBand m_band;
    bool m_showing = false;
    QFormLayout *m_form;
    QComboBox *m_kind;
    QLineEdit *m_name;
    QDoubleSpinBox *m_height;
    QComboBox *m_dataSet;
    QLineEdit *m_masterKey;
    QLineEdit *m_detailKey;
    QLineEdit *m_condition;
};

} // namespace tvx::report
