/*
 * Declares the purchase expense window, which adds only its bill query to ExpenseBillForm.
 */
#pragma once

#include "backoffice/trade/forms/expense/ExpenseBillForm.h"

namespace tvx::trade {

class TfrmJHExpense : public ExpenseBillForm {
    Q_OBJECT
public:
    explicit TfrmJHExpense(QWidget *parent = nullptr);

protected:
    void QueryBills() override;
};

} // namespace tvx::trade
