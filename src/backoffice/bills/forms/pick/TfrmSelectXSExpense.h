#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::bills {

// Picks a sales expense bill for its window's search.
class TfrmSelectXSExpense : public TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectXSExpense(QWidget *parent = nullptr);
};

} // namespace tvx::bills
