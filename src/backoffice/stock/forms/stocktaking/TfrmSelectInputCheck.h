#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::stock {

// Picks a count-input bill for its window's search.
class TfrmSelectInputCheck : public bills::TfrmRootSelectOrder {
    Q_OBJECT
public:
    explicit TfrmSelectInputCheck(QWidget *parent = nullptr);
};

} // namespace tvx::stock
