#include "platform/x11/ActiveWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#undef Status // Xlib spells int so; ours is the result type

namespace tvx::x11 {

namespace {

// The first window id of a window property, or 0.
WindowId windowProperty(Display *display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    WindowId value = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data)
            == Success
        && data && type == XA_WINDOW && format == 32 && count == 1)
        value = *reinterpret_cast<unsigned long *>(data);
    if (data)
        XFree(data);
    return value;
}

} // namespace

ActiveWindow::ActiveWindow(XDisplay &display)
    : m_display(&display),
      m_netActive(XInternAtom(display.handle(), "_NET_ACTIVE_WINDOW", False)),
      m_netSupportingCheck(XInternAtom(display.handle(), "_NET_SUPPORTING_WM_CHECK", False))
{
}

bool ActiveWindow::managerKeepsActive() const
{
    // A window manager that has ended leaves its properties on the root window; its check
    // window is gone with it.
    Display *display = m_display->handle();
    const WindowId check = windowProperty(display, m_display->root(), m_netSupportingCheck);
    return check != 0 && windowProperty(display, check, m_netSupportingCheck) == check;
}

WindowId ActiveWindow::current() const
{
    Display *display = m_display->handle();
    if (managerKeepsActive())
        return windowProperty(display, m_display->root(), m_netActive);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == None || focus == PointerRoot ? 0 : focus;
}

Status ActiveWindow::activate(WindowId window)
{
    Display *display = m_display->handle();
    if (managerKeepsActive()) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = m_netActive;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // asked for by a pager-like tool, not an application
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, m_display->root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        XRaiseWindow(display, window);
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    }
    return m_display->sync();
}

} // namespace tvx::x11
