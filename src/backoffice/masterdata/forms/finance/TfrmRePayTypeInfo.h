#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::masterdata {

// The settlement (payment) accounts that receipts, payments and expense bills are paid from
// or into, with their opening and current balances. The system's accounts and accounts in
// use are never deleted.
class TfrmRePayTypeInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmRePayTypeInfo(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
