#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::bills {

// Picks an other-income bill for its window's search.
class TfrmSelectCWInCome : public TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectCWInCome(QWidget *parent = nullptr);
};

} // namespace tvx::bills
