#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::frontdesk {

// "Cashier data": the cashiers of the shops. A cashier goes with its rights.
class TfrmCashierInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmCashierInfo(QWidget *parent = nullptr);

    void Delete() override;
};

} // namespace tvx::frontdesk
