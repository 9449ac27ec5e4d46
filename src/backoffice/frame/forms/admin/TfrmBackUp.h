#pragma once

#include "backoffice/frame/forms/admin/TfrmBookFileDialog.h"

namespace tvx::frame {

// "Data Backup": backs the open account book up into a file the operator names. The window
// stays open after a backup.
class TfrmBackUp : public TfrmBookFileDialog {
    Q_OBJECT

public:
    explicit TfrmBackUp(QWidget *parent = nullptr);

protected:
    QString browse() override;
    void run() override;
};

} // namespace tvx::frame
