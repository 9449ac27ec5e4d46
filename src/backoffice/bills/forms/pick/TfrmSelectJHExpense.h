#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::bills {

// Picks a purchase expense bill for its window's search.
class TfrmSelectJHExpense : public TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectJHExpense(QWidget *parent = nullptr);
};

} // namespace tvx::bills
