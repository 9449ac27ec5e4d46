#include "backoffice/frame/forms/rights/TfrmOpertorLogin.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/forms/rights/RightsWidgets.h"
#include "backoffice/frame/routines/DataModule.h"
#include "backoffice/frame/routines/MessageBoxes.h"
#include "backoffice/frame/routines/Operators.h"

#include <QComboBox>
#include <QFormLayout>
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

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("User Name"), m_userName);
    form->addRow(QStringLiteral("Password"), m_password);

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
    const auto outcome = CheckOPerator(DMFM().PADOConnetion1(), m_userName->currentText(), m_password->text());
    if (!outcome) {
        ShowErrorBox(outcome.error());
        return;
    }
    switch (*outcome) {
    case AdminConfirmation::Confirmed:
        m_loginflag = true;
        accept();
        return;
    case AdminConfirmation::NotAdministrator:
        ShowHintBox(AdminConfirmationText(*outcome));
        return;
    case AdminConfirmation::WrongPassword:
    case AdminConfirmation::Stopped:
        ShowErrorBox(AdminConfirmationText(*outcome));
        return;
    }
}

} // namespace tvx::frame
