#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::bills {

// Picks a sales order: the sales order's own search, and the source order of sales stock and sales
// return bills.
class TfrmSelectSOrder : public TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectSOrder(QWidget *parent = nullptr);
};

} // namespace tvx::bills
