#pragma once

#include "backoffice/masterdata/forms/parties/TfrmMasterRecordEdit.h"

namespace tvx::masterdata {

// "Brand edit": one brand with its maker. Brands get no proposed code.
class TfrmBrandEdit : public TfrmMasterRecordEdit {
    Q_OBJECT

public:
    explicit TfrmBrandEdit(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
