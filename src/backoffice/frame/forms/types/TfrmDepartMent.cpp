/*
 * Sets up the shared type tree for departments and adds a key that toggles an action of the parent
 * window.
 */
#include "backoffice/frame/forms/types/TfrmDepartMent.h"

#include "backoffice/frame/forms/types/TfrmTypeEdit.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include <QAction>
#include <QKeyEvent>

namespace tvx::frame {

class TfrmDepartmentEdit : public TfrmTypeEdit {
    Q_OBJECT

public:
    explicit TfrmDepartmentEdit(QWidget *parent) : TfrmTypeEdit(parent)
    {
        setWindowTitle(QStringLiteral("Department Edit"));
    }
};

TfrmDepartMent::TfrmDepartMent(QWidget *parent) : TfrmTypeBase(parent)
{
    setWindowTitle(QStringLiteral("Department"));
    setTreeTable(DepartmentTable());
    setTypeEdit(new TfrmDepartmentEdit(this));
}

bool TfrmDepartMent::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    // The base class goes first; a key it handles is not looked at again.
    if (TfrmTypeBase::FormKeyDown(event, focus))
        return true;
    if (event->key() != Qt::Key_F2 || !parentWidget() || !DMFM().hasConnection())
        return false;
    // This asks about the operator logged in. If the check fails with an error, valueOr below
    // treats him as no administrator.
    const Result<bool> admin = IsSystemAdmin(DMFM().PADOConnetion1(), context().CurrentUserCode);
    QAction *design = parentWidget()->findChild<QAction *>(QStringLiteral("NDesign"));
    // False leaves the key unhandled, also when the parent has no action named NDesign.
    if (!admin.valueOr(false) || !design)
        return false;
    design->setVisible(!design->isVisible());
    return true;
}

} // namespace tvx::frame

#include "TfrmDepartMent.moc"
