#pragma once

#include "backoffice/frame/forms/admin/TfrmBookFileDialog.h"

#include <functional>

namespace tvx::frame {

// "Data Restore": replaces the open account book by a backup file, after asking and after the
// other users' connections are ended. A successful restore ends the program, so that it
// starts again on the restored book.
class TfrmDataBaseRestore : public TfrmBookFileDialog {
    Q_OBJECT

public:
    explicit TfrmDataBaseRestore(QWidget *parent = nullptr);

    // What ends the program after a restore; by default the application's event loop ends.
    void setProgramEnd(std::function<void()> end) { m_programEnd = std::move(end); }

protected:
    QString browse() override;
    void run() override;

private:
    std::function<void()> m_programEnd;
};

} // namespace tvx::frame
