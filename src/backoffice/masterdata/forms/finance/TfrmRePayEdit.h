#pragma once

#include "backoffice/masterdata/forms/parties/TfrmMasterRecordEdit.h"

class QComboBox;

namespace tvx::masterdata {

// The editor of a settlement (payment) account: code, name, type among the cash and bank
// subjects, bank account and opening balance. The current balance moves with the opening
// balance, so what audited bills did to it is kept.
class TfrmRePayEdit : public TfrmMasterRecordEdit {
    Q_OBJECT

public:
    explicit TfrmRePayEdit(QWidget *parent = nullptr);

    void IniForm() override;

private:
    void loadTypes();

    QComboBox *m_type;
};

} // namespace tvx::masterdata
