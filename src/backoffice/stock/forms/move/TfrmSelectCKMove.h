#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::stock {

// Picks a transfer bill for its window's search.
class TfrmSelectCKMove : public bills::TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectCKMove(QWidget *parent = nullptr);
};

} // namespace tvx::stock
