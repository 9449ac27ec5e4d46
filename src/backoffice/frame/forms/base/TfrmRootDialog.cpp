/*
 * Centres a dialog on the free area of its screen just before it is shown.
 */
#include "backoffice/frame/forms/base/TfrmRootDialog.h"

#include <QScreen>
#include <QShowEvent>

namespace tvx::frame {

TfrmRootDialog::TfrmRootDialog(QWidget *parent) : TfrmRootSui(parent) { setModal(true); }

void TfrmRootDialog::showEvent(QShowEvent *event)
{
    // Spontaneous shows, such as a restore after minimising, leave the dialog where the operator
    // moved it.
    if (!event->spontaneous() && isWindow() && screen()) {
        const QRect area = screen()->availableGeometry();
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    TfrmRootSui::showEvent(event);
}

} // namespace tvx::frame
