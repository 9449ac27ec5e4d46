#pragma once

#include "backoffice/masterdata/forms/parties/TfrmMasterRecordEdit.h"

class QButtonGroup;

namespace tvx::masterdata {

// The editor of a type of other stock-in and stock-out bills: its name and whether it is a
// stock-in or a stock-out type. A new type is numbered one above the largest number and is
// never a type of the system. After a save the editor stays open on the saved type.
class TfrmInOutTypeEdit : public TfrmMasterRecordEdit {
    Q_OBJECT

public:
    explicit TfrmInOutTypeEdit(QWidget *parent = nullptr);

    void IniForm() override;

    // Ids 0 ("In-Warehouse Type") and 1 ("Out-Warehouse Type") are the values of InOutFlag.
    QButtonGroup *rgpInOutFlag() const { return m_inOut; }

protected:
    void RecordOpened() override;
    void suibtSaveClick() override;

private:
    QButtonGroup *m_inOut;
};

} // namespace tvx::masterdata
