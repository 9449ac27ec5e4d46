#pragma once

#include "backoffice/frame/forms/base/TfrmRoot.h"

class QMdiArea;
class QMdiSubWindow;

namespace tvx::frame {

// The base of the windows shown inside the main window. Closing one destroys it, so the
// next opening of its module creates a new window.
class TfrmRootMDI : public TfrmRoot {
    Q_OBJECT

public:
    explicit TfrmRootMDI(QWidget *parent = nullptr);

    // Puts the window into `area` in a sub-window that is deleted, with the window, when it
    // closes, and shows it in front: filling the area in the tabbed view, else in normal
    // state, a new one cascaded inside the visible area.
    QMdiSubWindow *showInArea(QMdiArea *area);
    // The sub-window holding this window; null while it is shown on its own.
    QMdiSubWindow *subWindow() const;

    // Closing the window closes its sub-window as well.
    void done(int result) override;
};

} // namespace tvx::frame
