#pragma once

#include "platform/db/Result.h"

#include <QtGlobal>

namespace tvx::keyboard {

// Where the key handler's strokes go: the X server in the program, a recorder in tests.
class KeySink {
public:
    virtual ~KeySink() = default;
    // Brings the window the keys are for to the front.
    virtual Status raiseTarget() = 0;
    virtual Status keyDown(quint32 keysym) = 0;
    virtual Status keyUp(quint32 keysym) = 0;
    virtual Result<bool> capsLockOn() = 0;
};

} // namespace tvx::keyboard
