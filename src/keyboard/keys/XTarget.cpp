/*
 * Sends strokes to the X server and remembers which window they are meant for. track() names the
 * keyboard's own window and starts a timer; each poll() then notes the active window and, if it is
 * a foreign one, makes it the target. raiseTarget() compares the two to see whether the focus has
 * to be given back.
 */
#include "keyboard/keys/XTarget.h"

namespace tvx::keyboard {

Result<std::unique_ptr<XTarget>> XTarget::open()
{
    auto display = x11::XDisplay::open();
    if (!display)
        return Result<std::unique_ptr<XTarget>>::failure(display.error());
    auto keys = x11::FakeKeys::on(**display);
    if (!keys)
        return Result<std::unique_ptr<XTarget>>::failure(keys.error());
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<XTarget>(new XTarget(std::move(*display), *keys));
}

XTarget::XTarget(std::unique_ptr<x11::XDisplay> display, x11::FakeKeys keys)
    : m_display(std::move(display)), m_keys(keys), m_active(*m_display)
{
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &XTarget::poll);
}

void XTarget::track(x11::WindowId own)
{
    // Set before the first poll, which could otherwise take the keyboard itself for the target.
    m_own = own;
    poll();
    m_poll.start();
}

void XTarget::poll()
{
    m_lastActive = m_active.current();
    if (m_lastActive != 0 && m_lastActive != m_own)
        m_target = m_lastActive;
}

Status XTarget::raiseTarget()
{
    // Each stroke would otherwise wait for the server: the poll tells when the target lost
    // the focus.
    if (m_target == 0 || m_target == m_lastActive)
        return {};
    if (auto st = m_active.activate(m_target); !st)
        return st;
    // Further strokes before the next poll then skip the activation.
    m_lastActive = m_target;
    return {};
}

Status XTarget::keyDown(quint32 keysym) { return m_keys.down(keysym); }

Status XTarget::keyUp(quint32 keysym) { return m_keys.up(keysym); }

Result<bool> XTarget::capsLockOn() { return m_keys.capsLockOn(); }

} // namespace tvx::keyboard
