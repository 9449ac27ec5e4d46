#pragma once

#include "backoffice/masterdata/forms/parties/TfrmMasterRecordEdit.h"

namespace tvx::masterdata {

class PickBox;

// The editor of an expense or income item: code, name, memo and its type, picked in the
// expense and income type tree. A new item takes the type chosen in the list's tree; the
// next one started by "Go on adding" has its type picked afresh.
class TfrmExepenseEdit : public TfrmMasterRecordEdit {
    Q_OBJECT

public:
    explicit TfrmExepenseEdit(QWidget *parent = nullptr);

    PickBox *typeBox() const { return m_typeBox; }

protected:
    void RecordOpened() override;

private:
    void pickType();

    PickBox *m_typeBox;
};

} // namespace tvx::masterdata
