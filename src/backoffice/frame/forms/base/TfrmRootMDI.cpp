#include "backoffice/frame/forms/base/TfrmRootMDI.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tvx::frame {

TfrmRootMDI::TfrmRootMDI(QWidget *parent) : TfrmRoot(parent) {}

QMdiSubWindow *TfrmRootMDI::showInArea(QMdiArea *area)
{
    QMdiSubWindow *sub = subWindow();
    if (!sub) {
        sub = area->addSubWindow(this);
        sub->setAttribute(Qt::WA_DeleteOnClose);
    }
    show();
    sub->showNormal();
    area->setActiveSubWindow(sub);
    return sub;
}

QMdiSubWindow *TfrmRootMDI::subWindow() const { return qobject_cast<QMdiSubWindow *>(parentWidget()); }

void TfrmRootMDI::done(int result)
{
    TfrmRoot::done(result);
    // A window that closed itself would otherwise leave an empty sub-window behind; when the
    // sub-window is the one closing, this is a no-op.
    if (QMdiSubWindow *sub = subWindow(); sub && sub->isVisible())
        sub->close();
}

} // namespace tvx::frame
