#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::trade {

// Picks a customer receipt bill for its window's search.
class TfrmSelectXSPay : public bills::TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectXSPay(QWidget *parent = nullptr);
};

} // namespace tvx::trade
