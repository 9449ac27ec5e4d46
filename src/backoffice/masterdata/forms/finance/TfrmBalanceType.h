#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::masterdata {

// The payment methods: the settlement accounts listed without their balances. Its editor has
// no fields, so accounts are added in the payment-account list, whose editor has them; here
// they are shown and deleted, unless they are the system's or in use.
class TfrmBalanceType : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmBalanceType(QWidget *parent = nullptr);

    void LoadUserRights() override;
};

} // namespace tvx::masterdata
