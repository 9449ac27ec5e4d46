#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::bills {

// Picks a supplier payment bill for its window's search.
class TfrmSelectJHPay : public TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectJHPay(QWidget *parent = nullptr);
};

} // namespace tvx::bills
