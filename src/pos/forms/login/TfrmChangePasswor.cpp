/*
 * Collects the old password and the new one twice, and hands all three to ChangeCashierPassword.
 * The right to do so is checked against the work store when the dialog is shown, and a refusal
 * closes it. A failed change keeps the dialog open with the typed texts, and the error text
 * decides where the focus goes.
 */
#include "pos/forms/login/TfrmChangePasswor.h"

#include "pos/forms/base/DialogButtons.h"
#include "pos/forms/keypads/KeyInputField.h"
#include "pos/rules/PosConnections.h"
#include "pos/rules/login/CashierPassword.h"
#include "pos/rules/login/CashierRights.h"
#include "shared/routines/MessageBoxes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace tvx::pos {

TfrmChangePasswor::TfrmChangePasswor(PosConnections &stores, QString cashierNo, QWidget *parent)
    : QDialog(parent), m_stores(stores), m_cashierNo(std::move(cashierNo))
{
    setWindowTitle(QStringLiteral("Change password"));
    auto *form = new QFormLayout(this);
    const auto masked = [this](const QString &name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setEchoMode(QLineEdit::Password);
        return edit;
    };
    m_old = masked(QStringLiteral("suiEdtOldPSW"));
    m_new = masked(QStringLiteral("suiEdtNewPSw"));
    m_confirm = masked(QStringLiteral("suiNewPWSCfg"));
    OpenKeyInputOnDoubleClick(*m_old);
    OpenKeyInputOnDoubleClick(*m_new);
    form->addRow(QStringLiteral("Old Password："), m_old);
    form->addRow(QStringLiteral("New Password："), m_new);
    form->addRow(QStringLiteral("Confirm Password ："), m_confirm);
    auto *buttons = new QHBoxLayout;
    auto *ok = AddDialogButton(*buttons, this, QStringLiteral("OK"), QStringLiteral("btnOK"));
    auto *cancel = AddDialogButton(*buttons, this, QStringLiteral("Cancel"), QStringLiteral("btnCancel"));
    form->addRow(buttons);
    connect(ok, &QPushButton::clicked, this, &TfrmChangePasswor::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmChangePasswor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const auto allowed = CheckCashierRight(m_stores.work(), m_cashierNo, CashierRight::ChangeOwnPassword);
    // Two questions in one: whether the check could run, and whether it said yes. A no to either
    // closes the dialog, each with its own message.
    if (allowed && *allowed)
        return;
    frame::ShowHintBox(allowed ? QString::fromLatin1(NotAuthorizedText) : allowed.error());
    // exec() shows the dialog before it starts its event loop, so a reject() from here would have
    // no loop to end; the zero timer runs it once the loop turns.
    QTimer::singleShot(0, this, &QDialog::reject);
}

void TfrmChangePasswor::save()
{
    const Status changed = ChangeCashierPassword(m_stores, m_cashierNo, m_old->text(), m_new->text(), m_confirm->text());
    if (changed) {
        accept();
        return;
    }
    frame::ShowHintBox(changed.error());
    // Causes are told apart by their text, so these constants must stay the ones
    // ChangeCashierPassword returns; other errors leave the focus alone.
    if (changed.error() == QLatin1String(OldPasswordWrongText)) {
        m_old->setFocus();
        m_old->selectAll();
    } else if (changed.error() == QLatin1String(PasswordsDifferText)) {
        m_new->setFocus();
        m_confirm->selectAll();
    }
}

} // namespace tvx::pos
