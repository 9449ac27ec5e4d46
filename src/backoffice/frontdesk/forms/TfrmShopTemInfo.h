#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::frontdesk {

// "Shelves  data": the counters of the shops.
class TfrmShopTemInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmShopTemInfo(QWidget *parent = nullptr);
};

} // namespace tvx::frontdesk
