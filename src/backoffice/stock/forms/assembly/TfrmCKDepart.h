#pragma once

#include "backoffice/stock/forms/assembly/AssemblyBillWindow.h"

namespace tvx::stock {

// "Teardown Bill": a quantity of an assembled goods taken apart into its components.
class TfrmCKDepart : public AssemblyBillWindow {
    Q_OBJECT
public:
    explicit TfrmCKDepart(QWidget *parent = nullptr);

protected:
    void QueryBills() override;
};

} // namespace tvx::stock
