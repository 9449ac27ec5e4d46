#pragma once

#include "backoffice/frame/forms/data/TfrmSelect.h"

namespace tvx::masterdata {

// Picks an active supplier, with the supplier type tree on the left.
class TfrmSelectSupplier : public frame::TfrmSelect {
    Q_OBJECT

public:
    explicit TfrmSelectSupplier(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
