#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::bills {

// Picks a purchase stock bill for its window's search.
class TfrmSelectCKJHOrder : public TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectCKJHOrder(QWidget *parent = nullptr);
};

} // namespace tvx::bills
