/*
 * Offers a page's settings for editing: the constructor copies them into fields, and page() gives
 * the edited values back without touching the original.
 */
#pragma once

#include "platform/report/ReportPage.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace tvx::report {

// Paper, orientation and margins of a template, in millimetres.
class PageSetupDialog : public QDialog {
    Q_OBJECT

public:
    explicit PageSetupDialog(const ReportPage &page, QWidget *parent = nullptr);

    ReportPage page() const;

private:
    QDoubleSpinBox *millimetres(double value, double minimum);
    void paperChosen(int index);

    QComboBox *m_paper;
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_height;
    QCheckBox *m_landscape;
    // Left, top, right, bottom, as QMarginsF takes them.
    QDoubleSpinBox *m_margins[4];
};

} // namespace tvx::report
