/*
 * Lists the member cards, narrowed at set-up when a drill-down condition is waiting in the login
 * context.
 */
#include "backoffice/frontdesk/forms/TfrmCardsInfo.h"

#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frontdesk/forms/TfrmCardsInfoEdit.h"

namespace tvx::frontdesk {

TfrmCardsInfo::TfrmCardsInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Member management"));
    setMDataSQL(QStringLiteral("SQLCards"));
    setMTableName(QStringLiteral("QTCards"));
    setBTableKey(QStringLiteral("CardNo"));
    setRootSetForm(new TfrmCardsInfoEdit(this));
}

void TfrmCardsInfo::IniForm()
{
    const frame::DrillDown drill = frame::context().takeDrillDown();
    TfrmRootBaseInfo::IniForm();
    // Runs after the base set-up so that the narrowed list is the one left showing; without a
    // condition the base's list stays.
    if (!drill.where.isEmpty())
        OpenList(drill.where);
}

} // namespace tvx::frontdesk
