#pragma once

#include "backoffice/masterdata/forms/parties/TfrmMasterRecordEdit.h"

class QCheckBox;
class QComboBox;

namespace tvx::masterdata {

// "Employee Edit": one employee with the department picked in the department tree. A new
// employee is a salesman in the department chosen in the list. A shopping guide belongs to a
// shop: the shop list shows while "Shopping guide" is ticked, and clearing the tick takes the
// employee out of the shop and its counter.
class TfrmEmployeeEdit : public TfrmMasterRecordEdit {
    Q_OBJECT

public:
    explicit TfrmEmployeeEdit(QWidget *parent = nullptr);

    QComboBox *cmbShop() const { return m_shop; }

protected:
    void RecordOpened() override;
    void NextRecordStarted() override;

private:
    void pickDepartment();
    void guideChanged(bool guide);
    void showShop();

    QCheckBox *m_guide;
    QComboBox *m_shop;
};

} // namespace tvx::masterdata
