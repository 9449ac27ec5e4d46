#include "backoffice/frame/forms/base/TfrmRootMDI.h"

#include "backoffice/frame/forms/base/SubWindowCascade.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tvx::frame {

namespace {

// The place of a new window in the cascade: after the windows that are shown.
int cascadePlaceOfNew(const QMdiArea &area, const QMdiSubWindow &sub)
{
    int others = 0;
    for (const QMdiSubWindow *w : area.subWindowList())
        if (w != &sub && w->isVisible() && !w->isMinimized())
            ++others;
    return others;
}

} // namespace

TfrmRootMDI::TfrmRootMDI(QWidget *parent) : TfrmRoot(parent) {}

QMdiSubWindow *TfrmRootMDI::showInArea(QMdiArea *area)
{
    QMdiSubWindow *sub = subWindow();
    const bool added = !sub;
    if (added) {
        const QSize wanted = size();
        sub = area->addSubWindow(this);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // the window's own size, which it takes again whenever it is no tab
        sub->resize(wanted.grownBy(sub->contentsMargins()));
    }
    show();
    // A tab fills the area; a window shown in normal state there would take every other tab
    // out of its full size with it.
    if (area->viewMode() == QMdiArea::TabbedView) {
        sub->showMaximized();
    } else {
        if (added)
            PlaceInCascade(*area, *sub, cascadePlaceOfNew(*area, *sub));
        else
            sub->showNormal();
    }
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
