#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::masterdata {

// The employees, with the department tree on the left; also the list of the shops' shopping guides.
class TfrmEmployeeInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmEmployeeInfo(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
