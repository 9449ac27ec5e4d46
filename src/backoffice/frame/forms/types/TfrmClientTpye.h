#pragma once

#include "backoffice/frame/forms/types/TfrmTypeBase.h"

namespace tvx::frame {

// The client type tree.
class TfrmClientTpye : public TfrmTypeBase {
    Q_OBJECT

public:
    explicit TfrmClientTpye(QWidget *parent = nullptr);
};

} // namespace tvx::frame
