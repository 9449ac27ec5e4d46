/*
 * Sets up the cashier list with its query, table, key and editor, and replaces the deletion.
 * Delete refuses the row marked as system data, asks the user, writes the log and lets
 * DeleteCashier do the work.
 */
#include "backoffice/frontdesk/forms/TfrmCashierInfo.h"

#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frontdesk/forms/TfrmCashierEdit.h"
#include "backoffice/frontdesk/rules/CashierRights.h"
#include "shared/routines/MessageBoxes.h"

namespace tvx::frontdesk {

TfrmCashierInfo::TfrmCashierInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Cashier data"));
    setMDataSQL(QStringLiteral("SQLCashier"));
    setMTableName(QStringLiteral("QTCashier"));
    setBTableKey(QStringLiteral("CashierNo"));
    setRootSetForm(new TfrmCashierEdit(this));
}

void TfrmCashierInfo::Delete()
{
    db::DataSet &rows = dtsBaseData();
    if (rows.currentRow() < 0 || !frame::DMFM().hasConnection())
        return;
    const QString key = rows.text(BTableKey());
    // The field is looked for first, so a result without SysFlag is treated as holding ordinary
    // rows.
    if (rows.hasField(QStringLiteral("SysFlag")) && rows.value(QStringLiteral("SysFlag")).toInt() == 1) {
        frame::ShowErrorBox(QStringLiteral("System administrator's data can not be deleted!"));
        return;
    }
    const frame::Message question{QStringLiteral("Hint"), QStringLiteral("Are you sure to delete the data?"),
                                  frame::MessageIcon::Question, frame::MessageButtons::YesNo, frame::MessageAnswer::No};
    // Any answer other than Yes ends here, with nothing logged and nothing deleted.
    if (frame::ShowMessage(question) != frame::MessageAnswer::Yes)
        return;
    WriteUserLog(frame::context().CurrentUserName, frame::DeleteRecordLogText(windowTitle(), key));
    if (!DeleteCashier(frame::DMFM().PADOConnetion1(), key))
        frame::ShowHintBox(QStringLiteral("The data has set up the business relation, it can not be deleted."));
    // Runs after a failed deletion too, so the list shows what the table holds in either case.
    RequeryData();
}

} // namespace tvx::frontdesk
