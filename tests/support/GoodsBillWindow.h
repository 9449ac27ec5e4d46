#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"

namespace tvx::test {

// The smallest window of a goods bill: the purchase stock bill of GoodsBillFixture with its
// supplier and warehouse editors (tagged for their pickers) over the base's lines grid, for
// the bill base's window tests.
class TfrmTestGoodsBill : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    explicit TfrmTestGoodsBill(QWidget *parent = nullptr);
};

} // namespace tvx::test
