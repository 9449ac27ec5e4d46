#pragma once

#include "backoffice/frame/forms/types/TfrmTypeBase.h"

namespace tvx::frame {

// The department tree. F2 shows or hides the main window's development menu for the system
// administrator (the development windows check the administrator again themselves).
class TfrmDepartMent : public TfrmTypeBase {
    Q_OBJECT

public:
    explicit TfrmDepartMent(QWidget *parent = nullptr);

protected:
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;
};

} // namespace tvx::frame
