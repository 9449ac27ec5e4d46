#pragma once

#include "backoffice/frame/forms/types/TfrmTypeBase.h"

namespace tvx::frame {

// The goods type tree.
class TfrmGoodsType : public TfrmTypeBase {
    Q_OBJECT

public:
    explicit TfrmGoodsType(QWidget *parent = nullptr);
};

} // namespace tvx::frame
