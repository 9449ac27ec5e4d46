#pragma once

#include "backoffice/frame/forms/data/TfrmSelect.h"

namespace tvx::masterdata {

// Picks a settlement (payment) account; accounts are added or changed in it under the
// rights of the payment-account list, the system's accounts never changed.
class TfrmSelectRePay : public frame::TfrmSelect {
    Q_OBJECT

public:
    explicit TfrmSelectRePay(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
