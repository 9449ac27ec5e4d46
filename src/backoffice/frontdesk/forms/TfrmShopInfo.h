#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::frontdesk {

// "Shop info": the shops the cash desks serve.
class TfrmShopInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmShopInfo(QWidget *parent = nullptr);
};

} // namespace tvx::frontdesk
