#pragma once

#include "backoffice/frame/forms/data/TfrmRootSet.h"

namespace tvx::masterdata {

// The editor of the payment-method list: it shows no field of its own, only Save and Cancel.
class TfrmBalanceTypeEdit : public frame::TfrmRootSet {
    Q_OBJECT

public:
    explicit TfrmBalanceTypeEdit(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
