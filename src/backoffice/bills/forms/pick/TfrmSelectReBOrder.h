#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::bills {

// Picks a purchase return order: its own search, and the source of purchase stock returns.
class TfrmSelectReBOrder : public TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectReBOrder(QWidget *parent = nullptr);
};

} // namespace tvx::bills
