/*
 * Declares the client level list window, which adds only a constructor to the shared list form.
 */
#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::masterdata {

// The client levels.
class TfrmClientLevelInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmClientLevelInfo(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
