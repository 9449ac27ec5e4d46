#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::masterdata {

// "Color": the colours, with the base add, change and delete.
class TfrmColorInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmColorInfo(QWidget *parent = nullptr);
};

// "Size": the sizes; a size's memo is its sort key in the colour x size matrices.
class TfrmSizeInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmSizeInfo(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
