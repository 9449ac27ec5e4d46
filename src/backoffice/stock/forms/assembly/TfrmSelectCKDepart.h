#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::stock {

// Picks a split bill for its window's search.
class TfrmSelectCKDepart : public bills::TfrmRootSelectOrder {
    Q_OBJECT
public:
    explicit TfrmSelectCKDepart(QWidget *parent = nullptr);
};

} // namespace tvx::stock
