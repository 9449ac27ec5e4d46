#pragma once

#include "platform/db/Result.h"
#include "platform/x11/XDisplay.h"

namespace tvx::x11 {

// The window the user types into: the window manager's _NET_ACTIVE_WINDOW while one keeps
// it, else the X input focus.
class ActiveWindow {
public:
    explicit ActiveWindow(XDisplay &display);

    // 0 when no window has the focus.
    WindowId current() const;
    // Makes `window` the one that receives the keys: asked of the window manager when there
    // is one, else the input focus is set directly.
    Status activate(WindowId window);
    // True while a running window manager keeps _NET_ACTIVE_WINDOW.
    bool managerKeepsActive() const;

private:
    XDisplay *m_display;
    unsigned long m_netActive;
    unsigned long m_netSupportingCheck;
};

} // namespace tvx::x11
