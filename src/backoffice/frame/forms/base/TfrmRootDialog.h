#pragma once

#include "backoffice/frame/forms/base/TfrmRootSui.h"

namespace tvx::frame {

// The base of the modal dialogs: a dialog window, modal, centred on the screen when shown.
class TfrmRootDialog : public TfrmRootSui {
    Q_OBJECT

public:
    explicit TfrmRootDialog(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace tvx::frame
