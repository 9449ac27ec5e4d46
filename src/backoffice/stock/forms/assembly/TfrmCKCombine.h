#pragma once

#include "backoffice/stock/forms/assembly/AssemblyBillWindow.h"

namespace tvx::stock {

// "Assembling   Bill": a quantity of an assembled goods made in one warehouse out of its
// components.
class TfrmCKCombine : public AssemblyBillWindow {
    Q_OBJECT
public:
    explicit TfrmCKCombine(QWidget *parent = nullptr);

protected:
    void QueryBills() override;
};

} // namespace tvx::stock
