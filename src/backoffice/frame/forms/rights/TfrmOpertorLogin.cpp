/*
 * Checks a chosen administrator's password and reports the outcome through a flag that the caller
 * reads after the dialog closes. IniForm resets the flag and fills the name list, and OK then runs
 * CheckOPerator. If that finds that a password must first be set, the dialog stays open and goes
 * into a second stage, marked by a non-empty m_pendingUserNo, in which OK stores the new password
 * instead. Both stages end by setting the flag and accepting the dialog.
 */
#include "backoffice/frame/forms/rights/TfrmOpertorLogin.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/forms/rights/RightsWidgets.h"
#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginOperator.h"
#include "shared/routines/MessageBoxes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frame {

TfrmOpertorLogin::TfrmOpertorLogin(QWidget *parent) : TfrmRootDialog(parent)
{
    setWindowTitle(QStringLiteral("用户登陆"));
    m_userName = new QComboBox(this);
    m_userName->setObjectName(QStringLiteral("cbbUserName"));
    m_password = passwordEdit("edtPassword", this);

    m_newPasswordNote = new QLabel(this);
    m_newPasswordNote->setObjectName(QStringLiteral("lblNewPassword"));
    m_newPassword = passwordEdit("edtNewPassword", this);
    m_confirmPassword = passwordEdit("edtConfirmPassword", this);

    m_form = new QFormLayout;
    auto *form = m_form;
    form->addRow(QStringLiteral("User Name"), m_userName);
    form->addRow(QStringLiteral("Password"), m_password);
    form->addRow(m_newPasswordNote);
    form->addRow(QStringLiteral("New password"), m_newPassword);
    form->addRow(QStringLiteral("Confirm password"), m_confirmPassword);
    // The casts give the braced list one element type, which the loop needs to deduce it. Hiding
    // the form row takes the field's label with it, so the first stage shows just name and
    // password.
    for (QWidget *w : {static_cast<QWidget *>(m_newPasswordNote), static_cast<QWidget *>(m_newPassword),
                       static_cast<QWidget *>(m_confirmPassword)})
        form->setRowVisible(w, false);

    QPushButton *ok = DialogButton(QStringLiteral("OK"), "btnOK", this);
    QPushButton *cancel = DialogButton(QStringLiteral("Cancel"), "btnCancel", this);
    connect(ok, &QPushButton::clicked, this, &TfrmOpertorLogin::okClicked);
    connect(cancel, &QPushButton::clicked, this, &TfrmOpertorLogin::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({ok, cancel}));
}

void TfrmOpertorLogin::IniForm()
{
    TfrmRootDialog::IniForm();
    // Cleared before anything can return early, so a confirmation from an earlier showing does not
    // count for this one.
    m_loginflag = false;
    m_userName->clear();
    if (!DMFM().hasConnection())
        return;
    const auto names = AdministratorNames(DMFM().PADOConnetion1());
    if (!names) {
        ShowErrorBox(names.error());
        return;
    }
    m_userName->addItems(*names);
}

void TfrmOpertorLogin::okClicked()
{
    if (!DMFM().hasConnection())
        return;
    // A pending operator means the password check has already asked for a first password, so OK
    // now belongs to the second stage and CheckOPerator is not run again.
    if (!m_pendingUserNo.isEmpty()) {
        setFirstPassword();
        return;
    }
    const auto checked = CheckOPerator(DMFM().PADOConnetion1(), m_userName->currentText(), m_password->text());
    // A failed result carries an error text and no outcome, so it has to be handled before
    // checked->outcome is read.
    if (!checked) {
        ShowErrorBox(checked.error());
        return;
    }
    const AdminConfirmation outcome = checked->outcome;
    switch (outcome) {
    case AdminConfirmation::Confirmed:
        m_loginflag = true;
        accept();
        return;
    // The flag stays false here, since the operator is not confirmed until setFirstPassword has
    // succeeded.
    case AdminConfirmation::NewPasswordNeeded:
        askForFirstPassword(checked->userNo);
        return;
    case AdminConfirmation::NotAdministrator:
        ShowHintBox(AdminConfirmationText(outcome));
        return;
    case AdminConfirmation::WrongPassword:
    case AdminConfirmation::Stopped:
        ShowErrorBox(AdminConfirmationText(outcome));
        return;
    }
}

// Switches the dialog to its second stage: remembers whose password is to be set, shows the three
// hidden rows and locks the first two fields.
void TfrmOpertorLogin::askForFirstPassword(const QString &userNo)
{
    m_pendingUserNo = userNo;
    m_newPasswordNote->setText(
        QStringLiteral("%1 has no password yet. Set a password before you go on.").arg(m_userName->currentText().trimmed()));
    for (QWidget *w : {static_cast<QWidget *>(m_newPasswordNote), static_cast<QWidget *>(m_newPassword),
                       static_cast<QWidget *>(m_confirmPassword)})
        m_form->setRowVisible(w, true);
    // The name is locked because m_pendingUserNo was found for it; another choice would no longer
    // match the operator whose password gets stored.
    m_userName->setEnabled(false);
    m_password->setEnabled(false);
    m_newPassword->setFocus();
}

// Called only from okClicked, which has already made sure of the connection.
void TfrmOpertorLogin::setFirstPassword()
{
    // The comparison is exact, so "Abc" and "abc" count as different and nothing is stored.
    if (m_newPassword->text() != m_confirmPassword->text()) {
        ShowErrorBox(QStringLiteral("The two passwords are different!"));
        m_confirmPassword->setFocus();
        m_confirmPassword->selectAll();
        return;
    }
    // On failure m_pendingUserNo is kept, so the next OK tries again for the same operator.
    if (auto st = SetFirstPassword(DMFM().PADOConnetion1(), m_pendingUserNo, m_newPassword->text()); !st) {
        ShowErrorBox(st.error());
        m_newPassword->setFocus();
        m_newPassword->selectAll();
        return;
    }
    m_loginflag = true;
    accept();
}

} // namespace tvx::frame
