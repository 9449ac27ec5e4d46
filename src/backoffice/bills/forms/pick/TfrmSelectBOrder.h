#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::bills {

// Picks a purchase order: the purchase order's own search, and the source order of purchase stock
// and purchase return bills.
class TfrmSelectBOrder : public TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectBOrder(QWidget *parent = nullptr);
};

} // namespace tvx::bills
