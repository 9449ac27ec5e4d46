#pragma once

#include "platform/db/Result.h"

#include <QtGlobal>

#include <memory>

struct _XDisplay;

namespace tvx::x11 {

using WindowId = quint64;

// One connection of our own to the X server named by DISPLAY, apart from the toolkit's.
// X errors (a target window that has gone, say) arrive later than the call that caused
// them; they are counted here instead of ending the program as Xlib would by default.
class XDisplay {
public:
    static Result<std::unique_ptr<XDisplay>> open();
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    _XDisplay *handle() const { return m_display; }
    WindowId root() const;
    // Sends what is queued and waits until the server has handled it; fails when one of the
    // requests since the last call raised an X error.
    Status sync();
    void flush();

private:
    explicit XDisplay(_XDisplay *display) : m_display(display) {}
    _XDisplay *m_display;
};

} // namespace tvx::x11
