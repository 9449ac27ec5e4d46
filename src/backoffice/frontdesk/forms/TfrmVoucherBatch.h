#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"

class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace tvx::frontdesk {

// "add in batches": numbered vouchers from a beginning code, all made or none.
class TfrmVoucherBatch : public frame::TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmVoucherBatch(QWidget *parent = nullptr);

    QLineEdit *beginCode() const { return m_code; }
    QSpinBox *quantity() const { return m_quantity; }
    QDateEdit *beginDate() const { return m_begin; }
    QDateEdit *endDate() const { return m_end; }
    QDoubleSpinBox *amount() const { return m_amount; }

    void OK();

private:
    QLineEdit *m_code;
    QSpinBox *m_quantity;
    QDateEdit *m_begin;
    QDateEdit *m_end;
    QDoubleSpinBox *m_amount;
};

} // namespace tvx::frontdesk
