#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::stock {

// Picks a whole-warehouse stocktaking bill for its window's search.
class TfrmSelectCKAllCheck : public bills::TfrmRootSelectOrder {
    Q_OBJECT
public:
    explicit TfrmSelectCKAllCheck(QWidget *parent = nullptr);
};

} // namespace tvx::stock
