/*
 * Lists the operators and opens two dialogs on them: the record editor given to the base class and
 * the rights editor for the current row. The constructor sets up the list's source and rewires two
 * toolbar actions to this class. Deleting passes several checks and a question before the row
 * goes, and the list is then queried again.
 */
#include "backoffice/frame/forms/rights/TfrmUserInfo.h"

#include "backoffice/frame/forms/rights/TfrmUserEdit.h"
#include "backoffice/frame/forms/rights/TfrmUserRightEdit.h"
#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QToolBar>

#include <memory>

namespace tvx::frame {

TfrmUserInfo::TfrmUserInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Operator and Authorization"));
    setMDataSQL(QStringLiteral("SQLUser"));
    setBWhere(QStringLiteral("1=1"));
    setMTableName(QStringLiteral("JBUser"));
    setRootSetForm(new TfrmUserEdit(this));

    // The operator's rights go with him, so the list's own delete gives way to this one.
    QAction *remove = tvxAction().bDeleteOrder;
    // Drops the connections from this action to this window. It has to come before the connect
    // below, which it would otherwise undo as well.
    disconnect(remove, &QAction::triggered, this, nullptr);
    connect(remove, &QAction::triggered, this, &TfrmUserInfo::DeleteOperator);

    QAction *authorization = tvxAction().bOtherA;
    authorization->setText(QStringLiteral("Authorization"));
    connect(authorization, &QAction::triggered, this, &TfrmUserInfo::Authorization);
    // Inserted in front of the quit action, so quitting stays behind it on the toolbar.
    suitbHead()->insertAction(tvxAction().bQuit, authorization);
}

void TfrmUserInfo::Authorization()
{
    db::DataSet &rows = dtsBaseData();
    // Without a current row, or on a row that has no number, there is no operator to authorise and
    // the click does nothing.
    if (rows.currentRow() < 0 || rows.text(QStringLiteral("UserNo")).isEmpty())
        return;
    // A new editor is made for each click and destroyed on return, so no state is carried from one
    // operator to the next.
    const auto editor = std::make_unique<TfrmUserRightEdit>(this);
    editor->setOperator(rows.text(QStringLiteral("UserNo")), rows.text(QStringLiteral("UserCode")),
                        rows.text(QStringLiteral("UserName")));
    editor->exec();
}

void TfrmUserInfo::DeleteOperator()
{
    db::DataSet &rows = dtsBaseData();
    const QString key = rows.currentRow() < 0 ? QString() : rows.text(QStringLiteral("UserNo"));
    if (key.isEmpty() || !DMFM().hasConnection())
        return;
    // Tested on the row itself, so an administrator's record is refused whoever asks.
    if (rows.value(QStringLiteral("SystemFlag")).toInt() == 1) {
        ShowErrorBox(QStringLiteral("System administrator's data can not be deleted!"));
        return;
    }
    db::Connection &connection = DMFM().PADOConnetion1();
    // A failed lookup refuses the delete just as a "no" does, but shows its own error text.
    const Result<bool> admin = IsSystemAdmin(connection, context().CurrentUserCode);
    if (!admin || !*admin) {
        ShowHintBox(admin ? QString::fromLatin1(OnlyAdministratorText) : admin.error());
        return;
    }
    const Message question{QStringLiteral("Hint"), QStringLiteral("Are you sure to delete the data? "),
                           MessageIcon::Information, MessageButtons::YesNo, MessageAnswer::No};
    if (ShowMessage(question) == MessageAnswer::No)
        return;
    const QString name = ModuleCName().isEmpty() ? windowTitle() : ModuleCName();
    // Logged before the delete is tried. With no module name and key 17 the text is "Delete
    // Operator and Authorization17".
    WriteUserLog(context().CurrentUserName, QStringLiteral("Delete ") + name + key);
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide this one.
    if (Status deleted = frame::DeleteOperator(connection, context(), key); !deleted)
        ShowHintBox(deleted.error());
    // Runs after a failed delete too, so the list shows what the table holds now.
    RequeryData();
}

} // namespace tvx::frame
