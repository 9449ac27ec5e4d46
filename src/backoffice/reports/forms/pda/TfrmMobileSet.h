#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "backoffice/reports/rules/pda/MobileSettings.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tvx::reports {

// "Mobile Paramters": the defaults of the mobile clients (the one MB_SysSet row). OK saves
// and closes; a failed save says "Save Error!" and keeps the dialog; Cancel drops the changes.
class TfrmMobileSet : public frame::TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmMobileSet(QWidget *parent = nullptr);

    QSpinBox *edtAddGoodsCount() const { return m_addGoodsCount; }
    QSpinBox *edtRptLines() const { return m_rptLines; }
    QCheckBox *chkChart3D() const { return m_chart3D; }
    // The second button of each radio group: "Total By Quantity", "Bar", "Total by Month".
    QRadioButton *rbQuantityTotal() const { return m_quantityTotal; }
    QRadioButton *rbBar() const { return m_bar; }
    QRadioButton *rbMonth() const { return m_month; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

    void IniForm() override;

private:
    void save();
    void display(const MobileSettings &settings);
    MobileSettings shown() const;

    QSpinBox *m_addGoodsCount;
    QSpinBox *m_rptLines;
    QCheckBox *m_chart3D;
    QRadioButton *m_amountTotal;
    QRadioButton *m_quantityTotal;
    QRadioButton *m_line;
    QRadioButton *m_bar;
    QRadioButton *m_date;
    QRadioButton *m_month;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace tvx::reports
