#pragma once

#include "backoffice/masterdata/forms/parties/TfrmMasterRecordEdit.h"
#include "backoffice/masterdata/rules/BalanceInvariant.h"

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
    frame::RecordSaveResult SaveRecord() override;

protected:
    Status BeforeWrite(db::DataSet &record) override;
    void RecordOpened() override;
    void NextRecordStarted() override;

private:
    void loadTypes();

    QComboBox *m_type;
    BalanceInvariant m_balance = BalanceInvariant::settlementAccount();
};

} // namespace tvx::masterdata
