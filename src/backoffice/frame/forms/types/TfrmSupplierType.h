#pragma once

#include "backoffice/frame/forms/types/TfrmTypeBase.h"

namespace tvx::frame {

// The supplier type tree.
class TfrmSupplierType : public TfrmTypeBase {
    Q_OBJECT

public:
    explicit TfrmSupplierType(QWidget *parent = nullptr);
};

} // namespace tvx::frame
