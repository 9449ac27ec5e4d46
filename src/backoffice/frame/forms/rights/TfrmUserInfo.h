#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::frame {

// The list of the book's operators with their editor, and "Authorization" for the rights of
// the operator chosen. Deleting an operator takes his rights along.
class TfrmUserInfo : public TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmUserInfo(QWidget *parent = nullptr);

    // "Authorization": the rights editor on the operator of the current row.
    void Authorization();
    // Replaces the list's delete.
    void DeleteOperator();
};

} // namespace tvx::frame
