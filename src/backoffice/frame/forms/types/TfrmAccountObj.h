#pragma once

#include "backoffice/frame/forms/types/TfrmTypeBase.h"

namespace tvx::frame {

// The tree of account subjects; its editor also keeps a subject's memo. Subjects delivered
// with the system (SysFlag 1) cannot be deleted.
class TfrmAccountObj : public TfrmTypeBase {
    Q_OBJECT

public:
    explicit TfrmAccountObj(QWidget *parent = nullptr);
};

} // namespace tvx::frame
