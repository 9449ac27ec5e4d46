/*
 * Puts a delete that follows the rules of a master kind behind a list's Delete action.
 * UseMasterRowDelete rewires the action to deleteCurrentRow, which takes the current row's key,
 * stops at system rows, asks the operator, deletes and requeries.
 */
#include "backoffice/masterdata/forms/finance/MasterRowDelete.h"

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"
#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/rules/DeleteChecks.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>

namespace tvx::masterdata {

namespace {

void deleteCurrentRow(frame::TfrmRootBaseInfo &list, MasterKind kind)
{
    db::DataSet &rows = list.dtsBaseData();
    const MasterTable &t = masterTable(kind);
    // The key field comes from the kind, not from the list, so a list whose query lacks it is left
    // alone, as is one without a current row or a connection.
    if (rows.currentRow() < 0 || !rows.hasField(t.keyField) || !frame::DMFM().hasConnection())
        return;
    const QString key = rows.text(t.keyField);
    if (key.isEmpty())
        return;
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    // Only the system-row refusal ends here. Another failure of this check is passed over, and
    // after the question DeleteMasterRecord decides and supplies the error shown.
    if (Status allowed = CheckDeleteAllowed(connection, kind, key);
        !allowed && allowed.error() == QLatin1String(SystemRowText)) {
        frame::ShowErrorBox(allowed.error());
        return;
    }
    const frame::Message question{QStringLiteral("Hint"), QStringLiteral("Are you sure to delete the data? "),
                                  frame::MessageIcon::Information, frame::MessageButtons::YesNo,
                                  frame::MessageAnswer::No};
    if (frame::ShowMessage(question) == frame::MessageAnswer::No)
        return;
    const QString name = list.ModuleCName().isEmpty() ? list.windowTitle() : list.ModuleCName();
    // The log entry is written only once the delete has succeeded.
    if (Status deleted = DeleteMasterRecord(connection, kind, key); !deleted)
        frame::ShowHintBox(deleted.error());
    else
        list.WriteUserLog(frame::context().CurrentUserName, frame::DeleteRecordLogText(name, key));
    list.RequeryData();
}

} // namespace

void UseMasterRowDelete(frame::TfrmRootBaseInfo &list, MasterKind kind)
{
    QAction *remove = list.tvxAction().bDeleteOrder;
    QObject::disconnect(remove, &QAction::triggered, &list, nullptr);
    // The list is also the context object, so the connection ends with it and the captured
    // reference cannot outlive it.
    QObject::connect(remove, &QAction::triggered, &list, [&list, kind] { deleteCurrentRow(list, kind); });
}

} // namespace tvx::masterdata
