/*
 * Edits one operator record through bound fields, while the two password fields stay outside the
 * record and are handled by hand. IniForm and AddData empty them, CheckRecord validates them with
 * the code and name, and SaveInTransaction stores the password. MayEditOperator is asked twice,
 * when the form is initialised and again when it saves, both times for the number that
 * editedUserNo gives.
 */
#include "backoffice/frame/forms/rights/TfrmUserEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/forms/rights/RightsWidgets.h"
#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/MessageBoxes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace tvx::frame {

TfrmUserEdit::TfrmUserEdit(QWidget *parent) : TfrmRootSet(parent)
{
    setWindowTitle(QStringLiteral("Operator Edit"));
    setCodeFieldName(QStringLiteral("UserCode"));

    auto *code = new QLineEdit(pnlBody());
    code->setObjectName(QStringLiteral("edtUserCode"));
    code->setMaxLength(30);
    auto *name = new QLineEdit(pnlBody());
    name->setObjectName(QStringLiteral("edtUserName"));
    name->setMaxLength(50);
    // Neither password field is bound, so typed text does not enter the data set, and a stored
    // password is not shown.
    m_password = passwordEdit("edtPassword", pnlBody());
    m_confirmPassword = passwordEdit("edtConfirmPassword", pnlBody());
    auto *stopped = new QCheckBox(QStringLiteral("Not used"), pnlBody());
    stopped->setObjectName(QStringLiteral("chkStopFlag"));
    dsBaseInfo().bind(code, QStringLiteral("UserCode"));
    dsBaseInfo().bind(name, QStringLiteral("UserName"));
    dsBaseInfo().bind(stopped, QStringLiteral("StopFlag"));

    auto *form = new QFormLayout(pnlBody());
    form->addRow(QStringLiteral("Code"), code);
    form->addRow(QStringLiteral("Name"), name);
    form->addRow(QStringLiteral("Password"), m_password);
    form->addRow(QStringLiteral("Confirm Password"), m_confirmPassword);
    form->addRow(QString(), stopped);
}

// Empty while a record is being added, which is how MayEditOperator is told that no existing
// operator is meant; otherwise the key of the record being edited.
QString TfrmUserEdit::editedUserNo() { return EditFlag() == EditFlagAdd ? QString() : KeyValue(); }

void TfrmUserEdit::IniForm()
{
    TfrmRootSet::IniForm();
    m_password->clear();
    m_confirmPassword->clear();
    const bool editable = EditFlag() != EditFlagView;
    m_password->setEnabled(editable);
    m_confirmPassword->setEnabled(editable);
    // Viewing needs no right to edit, so the check is left out and the password fields just stay
    // disabled.
    if (!editable || !DMFM().hasConnection())
        return;
    const Result<bool> may = MayEditOperator(DMFM().PADOConnetion1(), context(), editedUserNo());
    if (may && *may)
        return;
    // Nothing of the refused record is kept, so closing asks nothing.
    dtsBaseInfo().cancel();
    // A failed check and a plain "no" both refuse the edit; they differ only in the text shown.
    const QString text = may ? QString::fromLatin1(OnlyAdministratorText) : may.error();
    // Queued so that the hint and the reject run from the event loop, after IniForm has returned;
    // the text is copied because the local is gone by then.
    QMetaObject::invokeMethod(
        this, [this, text] { ShowHintBox(text); reject(); }, Qt::QueuedConnection);
}

// The base class knows nothing of the password fields, so without these clears the previous
// operator's password would still stand there for the next one.
void TfrmUserEdit::AddData()
{
    TfrmRootSet::AddData();
    m_password->clear();
    m_confirmPassword->clear();
}

bool TfrmUserEdit::CheckRecord()
{
    db::DataSet &record = dtsBaseInfo();
    // An empty text means the input is accepted; anything else is the reason for the refusal and
    // stops the save.
    const QString refusal = CheckOperatorInput(record.text(QStringLiteral("UserCode")),
                                               record.text(QStringLiteral("UserName")), m_password->text(),
                                               m_confirmPassword->text());
    if (!refusal.isEmpty()) {
        ShowHintBox(refusal);
        return false;
    }
    if (record.isNull(QStringLiteral("StopFlag")))
        record.setValue(QStringLiteral("StopFlag"), 0);
    // A new operator never starts as an administrator, even as the copy of one ("Go on adding").
    if (EditFlag() == EditFlagAdd)
        record.setValue(QStringLiteral("SystemFlag"), 0);
    return true;
}

// The right is checked before the password is written, on the connection handed in. A failed
// Status goes back to the caller with its text.
Status TfrmUserEdit::SaveInTransaction(db::Connection &connection, db::DataSet &record)
{
    const Result<bool> may = MayEditOperator(connection, context(), editedUserNo());
    if (!may)
        return Status::failure(may.error());
    if (!*may)
        return Status::failure(QString::fromLatin1(OnlyAdministratorText));
    // An empty field counts as success and leaves the stored password alone.
    if (m_password->text().isEmpty())
        return {};
    // The number comes from the record because editedUserNo is empty for an operator being added.
    return SetOperatorPassword(connection, record.text(QStringLiteral("UserNo")), m_password->text());
}

} // namespace tvx::frame
