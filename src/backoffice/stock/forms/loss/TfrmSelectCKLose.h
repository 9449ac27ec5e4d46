#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::stock {

// Picks a loss bill for its window's search.
class TfrmSelectCKLose : public bills::TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectCKLose(QWidget *parent = nullptr);
};

} // namespace tvx::stock
