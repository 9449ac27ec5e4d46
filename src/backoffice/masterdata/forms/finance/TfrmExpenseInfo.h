#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::masterdata {

// The expense and income items, with the type tree on the left: a node lists the items of
// its type and of the types below it, and is the type of the next item added.
class TfrmExpenseInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmExpenseInfo(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
