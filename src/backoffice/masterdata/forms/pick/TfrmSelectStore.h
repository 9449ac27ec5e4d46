#pragma once

#include "backoffice/frame/forms/data/TfrmSelect.h"

namespace tvx::masterdata {

// Picks an active warehouse.
class TfrmSelectStore : public frame::TfrmSelect {
    Q_OBJECT

public:
    explicit TfrmSelectStore(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
