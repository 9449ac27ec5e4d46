#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::bills {

// Picks a sales return order: its own search, and the source of sales stock returns.
class TfrmSelectReSOrder : public TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectReSOrder(QWidget *parent = nullptr);
};

} // namespace tvx::bills
