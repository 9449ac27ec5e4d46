/*
 * A list window that adds nothing but a constructor to the frame's base form.
 */
#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::masterdata {

// The warehouses.
class TfrmStoreInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmStoreInfo(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
