#pragma once

#include "backoffice/masterdata/forms/parties/TfrmPartyEdit.h"

namespace tvx::masterdata {

// "Supplier Edit": one supplier with its type, salesman, credit, bank and initial payable.
class TfrmSupplierEdit : public TfrmPartyEdit {
    Q_OBJECT

public:
    explicit TfrmSupplierEdit(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
