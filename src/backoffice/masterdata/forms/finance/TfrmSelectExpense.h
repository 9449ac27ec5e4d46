#pragma once

#include "backoffice/frame/forms/data/TfrmSelect.h"

namespace tvx::masterdata {

// Picks an expense or income item. It opens on the income branch of the type tree when the
// bill that opens it is an income bill (the login context's ExpensePickIncome, taken on
// opening), otherwise on the payout branch, and lists the items below that branch.
class TfrmSelectExpense : public frame::TfrmSelect {
    Q_OBJECT

public:
    explicit TfrmSelectExpense(QWidget *parent = nullptr);

    void IniForm() override;
};

} // namespace tvx::masterdata
