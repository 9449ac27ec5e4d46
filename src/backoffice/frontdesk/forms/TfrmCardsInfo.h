#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::frontdesk {

// "Member management": the member cards. Opened with a pending drill-down (the desktop's
// birthday entries), it lists the cards of that condition.
class TfrmCardsInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmCardsInfo(QWidget *parent = nullptr);

    void IniForm() override;
};

} // namespace tvx::frontdesk
