#pragma once

#include "platform/db/Result.h"

#include <QPoint>
#include <QSettings>
#include <QStringList>

#include <memory>
#include <optional>

namespace tvx::keyboard {

// What the keyboard keeps between runs: the layout and where the window was at the last
// close request.
struct KeyboardState {
    bool numeric = false;
    std::optional<QPoint> position; // none when never stored
};

struct LoadedKeyboardState {
    KeyboardState state;
    // One line per damaged value, which was read as its default.
    QStringList damaged;
};

// The user's settings of the keyboard, under the keys the installed programs know.
std::unique_ptr<QSettings> openKeyboardSettings();
LoadedKeyboardState loadKeyboardState(const QSettings &settings);
Status saveKeyboardState(QSettings &settings, QPoint position, bool numeric);

} // namespace tvx::keyboard
