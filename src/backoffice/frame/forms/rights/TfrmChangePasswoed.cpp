/*
 * Collects the old password and the new one typed twice, and hands all three to ChangeOwnPassword,
 * whose Status decides what follows. The constructor builds the controls, and IniForm fills in the
 * name from the login context. The dialog closes as accepted only after a successful change.
 */
#include "backoffice/frame/forms/rights/TfrmChangePasswoed.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/forms/rights/RightsWidgets.h"
#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/MessageBoxes.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frame {

TfrmChangePasswoed::TfrmChangePasswoed(QWidget *parent) : TfrmRootDialog(parent)
{
    setWindowTitle(QStringLiteral("Change Password"));
    m_userName = new QLabel(this);
    m_userName->setObjectName(QStringLiteral("lblUserName"));
    m_oldPassword = passwordEdit("edtOldPassword", this);
    m_newPassword = passwordEdit("edtNewPassword", this);
    m_confirmPassword = passwordEdit("edtConfirmPassword", this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("User Name："), m_userName);
    form->addRow(QStringLiteral("Old Password"), m_oldPassword);
    form->addRow(QStringLiteral("New Password"), m_newPassword);
    form->addRow(QStringLiteral("Confirm Password "), m_confirmPassword);

    QPushButton *ok = DialogButton(QStringLiteral("OK"), "btnOK", this);
    QPushButton *cancel = DialogButton(QStringLiteral("Cancel"), "btnCancel", this);
    connect(ok, &QPushButton::clicked, this, &TfrmChangePasswoed::okClicked);
    connect(cancel, &QPushButton::clicked, this, &TfrmChangePasswoed::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({ok, cancel}));
}

void TfrmChangePasswoed::LoadUserRights() {}

// The name is read here and not in the constructor, so it follows the login context at the time
// the form is initialised.
void TfrmChangePasswoed::IniForm()
{
    TfrmRootDialog::IniForm();
    m_userName->setText(context().CurrentUserName);
}

void TfrmChangePasswoed::okClicked()
{
    if (!DMFM().hasConnection())
        return;
    // The fields are passed on as typed, without trimming or comparing them here; a mismatch or a
    // wrong old password has to come back as a failed Status.
    const Status changed = ChangeOwnPassword(DMFM().PADOConnetion1(), context(), m_oldPassword->text(),
                                             m_newPassword->text(), m_confirmPassword->text());
    // After a refusal the dialog stays open with its fields untouched, so the operator can correct
    // the input and press OK again.
    if (!changed) {
        ShowErrorBox(changed.error());
        return;
    }
    ShowHintBox(QStringLiteral("Change passowrd succeed!"));
    accept();
}

} // namespace tvx::frame
