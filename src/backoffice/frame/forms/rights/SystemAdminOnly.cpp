/*
 * Asks RequireSystemAdmin about the logged-in operator and turns a refusal into a hint and a
 * rejected dialog.
 */
#include "backoffice/frame/forms/rights/SystemAdminOnly.h"

#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/MessageBoxes.h"

#include <QDialog>

namespace tvx::frame {

bool AdmitSystemAdminOnly(QDialog &window)
{
    if (!DMFM().hasConnection())
        return false;
    const Status admitted = RequireSystemAdmin(DMFM().PADOConnetion1(), context());
    if (admitted)
        return true;
    // The window is being shown: it closes once the show has finished.
    const QString text = admitted.error();
    // The text is captured by value because the lambda runs after this function has returned; Qt
    // drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(
        &window, [&window, text] { ShowHintBox(text); window.reject(); }, Qt::QueuedConnection);
    return false;
}

} // namespace tvx::frame
