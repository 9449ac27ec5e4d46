#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::bills {

// Picks an other-expense bill for its window's search.
class TfrmSelectCWExpense : public TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectCWExpense(QWidget *parent = nullptr);
};

} // namespace tvx::bills
