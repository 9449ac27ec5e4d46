/*
 * Asks for an administrator's name and password and has ConfirmPosAdministrator judge them over
 * the central connection. Everything runs through check(), which closes the dialog only on
 * success; a failed or refused attempt leaves it open for another try. The outcome is kept in a
 * flag that the caller reads through confirmed() after the dialog has closed.
 */
#include "pos/forms/main/TfrmPosAdminConfirm.h"

#include "pos/forms/base/DialogButtons.h"
#include "pos/forms/keypads/KeyInputField.h"
#include "pos/rules/maintenance/LocalDataClearing.h"
#include "shared/routines/MessageBoxes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tvx::pos {

TfrmPosAdminConfirm::TfrmPosAdminConfirm(db::Connection &central, QWidget *parent) : QDialog(parent), m_central(central)
{
    setWindowTitle(QStringLiteral("System administrator"));
    auto *form = new QFormLayout(this);
    m_userName = new QLineEdit(this);
    m_userName->setObjectName(QStringLiteral("edtUserName"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    OpenKeyInputOnDoubleClick(*m_userName);
    OpenKeyInputOnDoubleClick(*m_password);
    form->addRow(QStringLiteral("Administrator"), m_userName);
    form->addRow(QStringLiteral("Password"), m_password);
    auto *buttons = new QHBoxLayout;
    auto *ok = AddDialogButton(*buttons, this, QStringLiteral("OK"), QStringLiteral("btnOK"));
    auto *cancel = AddDialogButton(*buttons, this, QStringLiteral("Cancel"), QStringLiteral("btnCancel"));
    form->addRow(buttons);
    connect(ok, &QPushButton::clicked, this, &TfrmPosAdminConfirm::check);
    connect(m_password, &QLineEdit::returnPressed, this, &TfrmPosAdminConfirm::check);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPosAdminConfirm::check()
{
    // The answer has two layers: no value means that the check itself failed and carries an error
    // text, while a false value means that it ran and refused the entry.
    const auto admin = ConfirmPosAdministrator(m_central, m_userName->text(), m_password->text());
    if (!admin) {
        frame::ShowFailureBox(admin.error());
        return;
    }
    if (!*admin) {
        frame::ShowHintBox(QStringLiteral("The password is wrong, or the user is not a system administrator!"));
        m_password->selectAll();
        m_password->setFocus();
        return;
    }
    // Set only here, so leaving by Cancel keeps it false. Nothing sets it back, so one dialog
    // object stands for one confirmation.
    m_confirmed = true;
    accept();
}

} // namespace tvx::pos
