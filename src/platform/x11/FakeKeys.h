#pragma once

#include "platform/db/Result.h"

#include <QtGlobal>

namespace tvx::x11 {

class XDisplay;

// Key presses and releases as if typed on the keyboard (XTest), given as keysyms; the key of
// the server's key map that carries the keysym is sent, so the receiving program applies its
// own modifiers and lock state exactly as for a physical key.
class FakeKeys {
public:
    static Result<FakeKeys> on(XDisplay &display);

    Status down(quint32 keysym);
    Status up(quint32 keysym);
    Result<bool> capsLockOn() const;

private:
    explicit FakeKeys(XDisplay &display) : m_display(&display) {}
    Status send(quint32 keysym, bool down);
    XDisplay *m_display;
};

} // namespace tvx::x11
