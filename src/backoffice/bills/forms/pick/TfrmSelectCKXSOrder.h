#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::bills {

// Picks a sales stock bill for its window's search.
class TfrmSelectCKXSOrder : public TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectCKXSOrder(QWidget *parent = nullptr);
};

} // namespace tvx::bills
