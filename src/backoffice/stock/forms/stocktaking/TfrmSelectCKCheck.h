#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::stock {

// Picks a stocktaking bill of the first method for its window's search.
class TfrmSelectCKCheck : public bills::TfrmRootSelectOrder {
    Q_OBJECT
public:
    explicit TfrmSelectCKCheck(QWidget *parent = nullptr);
};

} // namespace tvx::stock
