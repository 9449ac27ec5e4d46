#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::stock {

// Picks a assembly bill for its window's search.
class TfrmSelectCKCombine : public bills::TfrmRootSelectOrder {
    Q_OBJECT
public:
    explicit TfrmSelectCKCombine(QWidget *parent = nullptr);
};

} // namespace tvx::stock
