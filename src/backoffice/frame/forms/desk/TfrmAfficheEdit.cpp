/*
 * Edits one notice through two controls bound to the record's subject and content fields.
 * CheckRecord refuses blank input and, for a new notice only, fills in the date and publisher,
 * which have no control of their own. SaveRecord leaves the writing to the base class and only
 * moves the focus on failure.
 */
#include "backoffice/frame/forms/desk/TfrmAfficheEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/MessageBoxes.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tvx::frame {

TfrmAfficheEdit::TfrmAfficheEdit(QWidget *parent)
    : TfrmRootSet(parent), m_subject(new QLineEdit(this)), m_content(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Bulletin Board edit"));
    m_subject->setObjectName(QStringLiteral("edtSubject"));
    m_content->setObjectName(QStringLiteral("memContent"));
    auto *form = new QFormLayout(pnlBody());
    form->addRow(QStringLiteral("Them"), m_subject);
    form->addRow(QStringLiteral("Contents"), m_content);
    dsBaseInfo().bind(m_subject, QStringLiteral("AfficheSubject"));
    dsBaseInfo().bind(m_content, QStringLiteral("AfficheContent"));
    resize(480, 360);
}

bool TfrmAfficheEdit::CheckRecord()
{
    // Trimming serves the test only: a subject of spaces is refused, but accepted text keeps its
    // outer spaces.
    if (m_subject->text().trimmed().isEmpty()) {
        ShowHintBox(QStringLiteral("The them can not be empty!"));
        m_subject->setFocus();
        return false;
    }
    if (m_content->toPlainText().trimmed().isEmpty()) {
        ShowHintBox(QStringLiteral("The contents can not be empty!"));
        m_content->setFocus();
        return false;
    }
    // A changed notice stops here, so an administrator's correction does not make the
    // administrator its publisher.
    if (EditFlag() != EditFlagAdd)
        return true;
    // The time is fetched before any field is set, so a failure refuses the record without leaving
    // it half stamped.
    const Result<QDateTime> now = GetServerTime(DMFM().PADOConnetion1());
    if (!now) {
        ShowErrorBox(now.error());
        return false;
    }
    const LoginContext &login = context();
    db::DataSet &record = dtsBaseInfo();
    record.setValue(QStringLiteral("AfficheDate"), *now);
    // The bulletin list compares this number with the operator's to decide who may change the
    // notice; the name below is for display.
    record.setValue(QStringLiteral("UserNo"), login.CurrentUserNo);
    record.setValue(QStringLiteral("AfficheMan"), login.CurrentUserName);
    return true;
}

RecordSaveResult TfrmAfficheEdit::SaveRecord()
{
    const RecordSaveResult result = TfrmRootSet::SaveRecord();
    if (!result.ok())
        m_subject->setFocus();
    return result;
}

} // namespace tvx::frame
