#pragma once

#include "backoffice/frame/forms/data/TfrmSelect.h"

namespace tvx::masterdata {

// Picks an active employee (or salesman), with the department tree on the left.
class TfrmSelectEmployee : public frame::TfrmSelect {
    Q_OBJECT

public:
    explicit TfrmSelectEmployee(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
