#pragma once

#include "keyboard/keys/KeySink.h"
#include "platform/db/Result.h"
#include "platform/x11/ActiveWindow.h"
#include "platform/x11/FakeKeys.h"
#include "platform/x11/XDisplay.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace tvx::keyboard {

// The keys' way into the X server: they go to the last active window that is not the
// keyboard's own, which a 100 ms poll keeps track of.
class XTarget : public QObject, public KeySink {
    Q_OBJECT
public:
    static constexpr int PollMs = 100;

    static Result<std::unique_ptr<XTarget>> open();

    // The keyboard's own window, never a target; polling starts with it.
    void track(x11::WindowId own);
    x11::WindowId target() const { return m_target; }
    // Reads the active window once, as the poll does.
    void poll();

    Status raiseTarget() override;
    Status keyDown(quint32 keysym) override;
    Status keyUp(quint32 keysym) override;
    Result<bool> capsLockOn() override;

private:
    XTarget(std::unique_ptr<x11::XDisplay> display, x11::FakeKeys keys);
    std::unique_ptr<x11::XDisplay> m_display;
    x11::FakeKeys m_keys;
    x11::ActiveWindow m_active;
    x11::WindowId m_own = 0;
    x11::WindowId m_target = 0;
    x11::WindowId m_lastActive = 0;
    QTimer m_poll;
};

} // namespace tvx::keyboard
