/*
 * Opens and closes an X connection and turns asynchronous X errors into a result. Xlib's error
 * handler belongs to the whole process and takes no object, so it counts into one shared counter,
 * which sync compares before and after a round trip.
 */
#include "platform/x11/XDisplay.h"

#include <X11/Xlib.h>
#undef Status // Xlib spells int so; ours is the result type

#include <atomic>

namespace tvx::x11 {

namespace {

std::atomic<int> errorsSeen{0};

int countError(Display *, XErrorEvent *)
{
    ++errorsSeen;
    return 0;
}

} // namespace

Result<std::unique_ptr<XDisplay>> XDisplay::open()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return Result<std::unique_ptr<XDisplay>>::failure(
            QStringLiteral("Cannot open the X display \"%1\".").arg(QString::fromLocal8Bit(qgetenv("DISPLAY"))));
    XSetErrorHandler(countError);
    return std::unique_ptr<XDisplay>(new XDisplay(display));
}

XDisplay::~XDisplay() { XCloseDisplay(m_display); }

WindowId XDisplay::root() const { return DefaultRootWindow(m_display); }

Status XDisplay::sync()
{
    const int before = errorsSeen.load();
    // Errors reach the handler inside this call, before it returns; False keeps waiting events in
    // the queue.
    XSync(m_display, False);
    if (errorsSeen.load() != before)
        return Status::failure(QStringLiteral("The X server refused a request of the keyboard."));
    return {};
}

void XDisplay::flush() { XFlush(m_display); }

} // namespace tvx::x11
