#pragma once

#include "backoffice/frame/forms/data/TfrmSelect.h"

namespace tvx::masterdata {

// Picks an active client among those the operator may see, with the client type tree on the left.
class TfrmSelectClient : public frame::TfrmSelect {
    Q_OBJECT

public:
    explicit TfrmSelectClient(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
