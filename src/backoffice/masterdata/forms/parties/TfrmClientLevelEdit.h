#pragma once

#include "backoffice/masterdata/forms/parties/TfrmMasterRecordEdit.h"

namespace tvx::masterdata {

// "Client Level edit": code and name of one client level.
class TfrmClientLevelEdit : public TfrmMasterRecordEdit {
    Q_OBJECT

public:
    explicit TfrmClientLevelEdit(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
