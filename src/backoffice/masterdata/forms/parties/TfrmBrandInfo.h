/*
 * Declares the brand list window, which adds only a constructor to the shared list form.
 */
#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::masterdata {

// The brands.
class TfrmBrandInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmBrandInfo(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
