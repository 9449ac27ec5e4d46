#pragma once

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::stock {

// Picks an opening-stock bill for its window's search.
class TfrmSelectCKInitStore : public bills::TfrmRootSelectOrder {
    Q_OBJECT

public:
    explicit TfrmSelectCKInitStore(QWidget *parent = nullptr);
};

} // namespace tvx::stock
