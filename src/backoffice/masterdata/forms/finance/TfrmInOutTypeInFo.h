#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::masterdata {

// The business types of the other stock-in and stock-out bills. Types of the system and types
// that bills name are never deleted.
class TfrmInOutTypeInFo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmInOutTypeInFo(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
