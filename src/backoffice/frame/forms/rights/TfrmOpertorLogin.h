#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace tvx::frame {

// The confirmation by a system administrator with his password before destructive work on
// account books. The caller shows it modally and reads Loginflag. An administrator without a
// password yet (that of a new book) sets one here first, as at his first login.
class TfrmOpertorLogin : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmOpertorLogin(QWidget *parent = nullptr);

    // True only once an administrator has confirmed with his password.
    bool Loginflag() const { return m_loginflag; }

    void IniForm() override;

private:
    void okClicked();
    void askForFirstPassword(const QString &userNo);
    void setFirstPassword();

    QFormLayout *m_form;
    QComboBox *m_userName;
    QLineEdit *m_password;
    QLabel *m_newPasswordNote;
    QLineEdit *m_newPassword;
    QLineEdit *m_confirmPassword;
    QString m_pendingUserNo;
    bool m_loginflag = false;
};

} // namespace tvx::frame
