#pragma once

#include "backoffice/masterdata/forms/parties/TfrmMasterRecordEdit.h"

namespace tvx::masterdata {

// "Warehouse Edit": one warehouse with its keeper, chosen among the active employees.
class TfrmStoreEdit : public TfrmMasterRecordEdit {
    Q_OBJECT

public:
    explicit TfrmStoreEdit(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
