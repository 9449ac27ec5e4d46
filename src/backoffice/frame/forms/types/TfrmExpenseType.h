#pragma once

#include "backoffice/frame/forms/types/TfrmTypeBase.h"

namespace tvx::frame {

// The tree of expense and income types, walked by parent from its two shipped top nodes
// (Income and Payout), which cannot be deleted.
class TfrmExpenseType : public TfrmTypeBase {
    Q_OBJECT

public:
    explicit TfrmExpenseType(QWidget *parent = nullptr);
};

} // namespace tvx::frame
