#pragma once

#include "keyboard/keys/KeyLayout.h"
#include "keyboard/keys/KeySink.h"
#include "platform/db/Result.h"

#include <QObject>
#include <QTimer>

namespace tvx::keyboard {

enum class Latch { Shift, Alt, Ctrl, Win };

// What the keys do: one handler for every key with a code, the latches of the modifiers, the
// F-key mode and Caps, and the captions that follow them.
class KeyHandler : public QObject {
    Q_OBJECT
public:
    static constexpr int ReleaseDelayMs = 50;

    explicit KeyHandler(KeySink &sink, QObject *parent = nullptr);

    // A key with a code was touched.
    Status press(const KeyDef &key);
    Status toggleFKeyMode();
    // Toggles the system's Caps Lock and takes the new state for the captions.
    Status toggleCaps();
    // Takes the system's Caps Lock state and starts with nothing latched.
    Status reset();
    // Releases every latched modifier now: on a close request and at the end.
    Status releaseAll();

    bool latched(Latch latch) const { return m_latchedBy[int(latch)] != 0; }
    bool fKeyMode() const { return m_fKeyMode; }
    // True while a release waits for its 50 ms.
    bool releasing() const { return m_releasePending; }
    bool capsOn() const { return m_caps; }
    // A latch key is shown blue while it holds its latch, as is "F1..F12" in F-key mode.
    bool highlighted(const KeyDef &key) const;
    // The caption for the present state, as shown ("&" is one ampersand).
    QString caption(const KeyDef &key) const;

signals:
    void captionsChanged();
    // A delayed release failed; the caller shows it.
    void failed(const QString &error);

private:
    Status sendKey(int virtualKey);
    Status toggleLatch(Latch latch, int code);
    Status releaseNow(Latch latch);
    Status releaseLatches();
    Status releaseWin();
    // Runs a release still waiting for its 50 ms, so that a touch meets a settled state.
    Status settle();
    Status releaseLater(bool win);

    KeySink &m_sink;
    int m_latchedBy[4] = {};
    bool m_fKeyMode = false;
    bool m_caps = false;
    bool m_releasePending = false;
    bool m_pendingWin = false;
    QTimer m_release;
};

} // namespace tvx::keyboard
