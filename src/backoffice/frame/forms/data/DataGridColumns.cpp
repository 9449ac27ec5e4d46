/*
 * Connects a grid on screen with the column rows stored for its key. Opening reads the rows into
 * grid columns, saving sends the grid's present columns back, and the settings item opens the
 * dialog that edits the rows. Each of these paths needs the session's connection and quietly does
 * nothing without it.
 */
#include "backoffice/frame/forms/data/DataGridColumns.h"

#include "backoffice/frame/forms/data/TfrmSetColumns.h"
#include "backoffice/frame/routines/metadata/GridColumns.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>

namespace tvx::frame {

bool initDbGrid(grid::DataGrid &grid, const QString &dataNo)
{
    if (!DMFM().hasConnection())
        return false;
    const Result<db::DataSet> fields = OpenModuleFields(DMFM().PADOConnetion1(), dataNo);
    if (!fields) {
        ShowFailureBox(fields.error());
        return false;
    }
    // Reached only when the rows were read, so a failed read leaves the grid's columns alone.
    grid.setColumns(GridColumnsFromFields(*fields));
    return true;
}

void SaveGridColumns(grid::DataGrid &grid, const QString &dataNo)
{
    if (!DMFM().hasConnection())
        return;
    // Calls the four-argument overload from the metadata routines; the different argument list is
    // what keeps this from calling itself.
    const Result<QList<grid::GridColumn>> saved =
        frame::SaveGridColumns(DMFM().PADOConnetion1(), context(), dataNo, grid.columns());
    // The returned columns replace the grid's own. The refusal for a user who is not the
    // administrator is recognised by its exact text and shown as a hint; any other error gets the
    // error box.
    if (saved)
        grid.setColumns(*saved);
    else if (saved.error() == QLatin1String(OnlyAdminText))
        ShowHintBox(saved.error());
    else
        ShowErrorBox(saved.error());
}

void ShowColumnSettings(QWidget *owner, const QString &dataNo)
{
    if (dataNo.isEmpty() || !DMFM().hasConnection())
        return;
    const Result<bool> admin = IsSystemAdmin(DMFM().PADOConnetion1(), context().CurrentUserCode);
    if (!admin) {
        ShowErrorBox(admin.error());
        return;
    }
    if (!*admin) {
        ShowHintBox(QString::fromLatin1(OnlyAdminText));
        return;
    }
    TfrmSetColumns dialog(owner);
    dialog.strIniDataNo = dataNo;
    dialog.exec();
    // Read after exec() has returned, while the dialog is still alive on the stack.
    if (dialog.blnSave)
        ShowHintBox(QStringLiteral("The Columns has saved,the columns will be changed when openning this window again!"));
}

void AddGridColumnMenu(grid::DataGrid &grid, QWidget *owner, std::function<QString()> dataNo,
                       const QString &setColumnsCaption)
{
    auto *save = new QAction(QStringLiteral("Save interface"), &grid);
    save->setObjectName(QStringLiteral("SaveInterface"));
    // The grid is parent of the action and context of the connection, so the captured reference is
    // not used after the grid is gone. In the settings item below, owner is a plain pointer and
    // must still exist when the item is chosen.
    QObject::connect(save, &QAction::triggered, &grid, [&grid, dataNo] { SaveGridColumns(grid, dataNo()); });
    auto *settings = new QAction(setColumnsCaption, &grid);
    settings->setObjectName(QStringLiteral("SetColumns"));
    QObject::connect(settings, &QAction::triggered, &grid, [owner, dataNo] { ShowColumnSettings(owner, dataNo()); });
    grid.addAction(save);
    grid.addAction(settings);
    grid.setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace tvx::frame
