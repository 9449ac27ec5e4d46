#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::stock {

// Picks an other in/out bill for its window's search.
class TfrmSelecCKOtherInOut : public bills::TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelecCKOtherInOut(QWidget *parent = nullptr);
};

} // namespace tvx::stock
