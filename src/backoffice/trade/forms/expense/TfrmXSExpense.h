/*
 * An expense bill window that brings its own bill search and takes the rest from ExpenseBillForm.
 */
#pragma once

#include "backoffice/trade/forms/expense/ExpenseBillForm.h"

namespace tvx::trade {

class TfrmXSExpense : public ExpenseBillForm {
    Q_OBJECT
public:
    explicit TfrmXSExpense(QWidget *parent = nullptr);

protected:
    void QueryBills() override;
};

} // namespace tvx::trade
