#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"

class QComboBox;
class QLineEdit;

namespace tvx::frame {

// The confirmation by a system administrator with his password before destructive work on
// account books. The caller shows it modally and reads Loginflag.
class TfrmOpertorLogin : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmOpertorLogin(QWidget *parent = nullptr);

    // True only once an administrator has confirmed with his password.
    bool Loginflag() const { return m_loginflag; }

    void IniForm() override;

private:
    void okClicked();

    QComboBox *m_userName;
    QLineEdit *m_password;
    bool m_loginflag = false;
};

} // namespace tvx::frame
