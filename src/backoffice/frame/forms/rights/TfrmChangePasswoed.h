#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"

class QLabel;
class QLineEdit;

namespace tvx::frame {

// The logged-in operator's change of his own password.
class TfrmChangePasswoed : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmChangePasswoed(QWidget *parent = nullptr);

    // Every operator may change his own password: the old one is the check, not a module right.
    void LoadUserRights() override;
    void IniForm() override;

private:
    void okClicked();

    QLabel *m_userName;
    QLineEdit *m_oldPassword;
    QLineEdit *m_newPassword;
    QLineEdit *m_confirmPassword;
};

} // namespace tvx::frame
