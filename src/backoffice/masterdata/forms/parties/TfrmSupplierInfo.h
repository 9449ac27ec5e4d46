#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::masterdata {

// The suppliers, with the supplier type tree on the left and the quick search.
class TfrmSupplierInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmSupplierInfo(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
