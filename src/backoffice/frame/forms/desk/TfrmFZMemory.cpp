/*
 * Sets up the memo list on its table, query and edit window, and opens it limited to one operator.
 * The limit lies in the condition passed at opening, not in the window's own setup.
 */
#include "backoffice/frame/forms/desk/TfrmFZMemory.h"

#include "backoffice/frame/forms/desk/ListOpening.h"
#include "backoffice/frame/forms/desk/TfrmFZMemoryEdit.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include <QAction>

namespace tvx::frame {

TfrmFZMemory::TfrmFZMemory(QWidget *parent) : TfrmRootBaseInfo(parent), m_editor(new TfrmFZMemoryEdit(this))
{
    setWindowTitle(QStringLiteral("Personal Memorandum"));
    setMTableName(QStringLiteral("FZMemory"));
    setMDataSQL(QStringLiteral("SQLFZMemory"));
    setBTableKey(QStringLiteral("FZMemoryNo"));
    setRootSetForm(m_editor);
    // A search would replace the condition that keeps the list to the operator's memos.
    QAction *search = tvxAction().bQuery;
    search->setVisible(false);
    search->setEnabled(false);
    setFixedSize(760, 460);
}

void TfrmFZMemory::IniForm()
{
    // The operator number is read at each opening and passed as a named parameter, so it needs no
    // quoting in the SQL text.
    IniListWithCondition(*this, {QStringLiteral("a.UserNo = :MemoOwnerNo"),
                                 {{QStringLiteral("MemoOwnerNo"), context().CurrentUserNo}}});
}

} // namespace tvx::frame
