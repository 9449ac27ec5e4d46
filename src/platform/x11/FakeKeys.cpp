/*
 * Sends single key strokes through the XTest extension and reads the Caps Lock state. Objects are
 * made by on(), which first checks that the server has the extension. They keep a pointer to the
 * display, which must outlive them.
 */
#include "platform/x11/FakeKeys.h"

#include "platform/x11/XDisplay.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#undef Status // Xlib spells int so; ours is the result type

namespace tvx::x11 {

Result<FakeKeys> FakeKeys::on(XDisplay &display)
{
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display.handle(), &event, &error, &major, &minor))
        return Result<FakeKeys>::failure(QStringLiteral("The X server has no XTest extension: keys cannot be sent."));
    return FakeKeys(display);
}

Status FakeKeys::down(quint32 keysym) { return send(keysym, true); }

Status FakeKeys::up(quint32 keysym) { return send(keysym, false); }

Status FakeKeys::send(quint32 keysym, bool down)
{
    const KeyCode code = XKeysymToKeycode(m_display->handle(), keysym);
    if (code == 0)
        return Status::failure(QStringLiteral("The X key map has no key for keysym 0x%1.").arg(keysym, 0, 16));
    if (!XTestFakeKeyEvent(m_display->handle(), code, down ? True : False, CurrentTime))
        return Status::failure(QStringLiteral("The X server did not take the key stroke."));
    // XTest only queues the request in Xlib's buffer; without the flush the stroke could wait
    // there until some later call.
    m_display->flush();
    return {};
}

Result<bool> FakeKeys::capsLockOn() const
{
    XkbStateRec state;
    if (XkbGetState(m_display->handle(), XkbUseCoreKbd, &state) != Success)
        return Result<bool>::failure(QStringLiteral("The X server did not tell the Caps Lock state."));
    // Locked modifiers stay on with no key held, unlike those merely pressed.
    return (state.locked_mods & LockMask) != 0;
}

} // namespace tvx::x11
