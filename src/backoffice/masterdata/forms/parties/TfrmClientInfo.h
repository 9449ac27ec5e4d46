#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::masterdata {

// The clients the operator may see, with the client type tree on the left and the quick search.
class TfrmClientInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmClientInfo(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
