#pragma once

#include "backoffice/frame/forms/base/TfrmRoot.h"

namespace tvx::frame {

// The base of the windows with the program's own frame look. The look itself comes from the
// application style sheet, so this level adds no behaviour; the dialog bases derive from it.
class TfrmRootSui : public TfrmRoot {
    Q_OBJECT

public:
    explicit TfrmRootSui(QWidget *parent = nullptr);
};

} // namespace tvx::frame
