#pragma once

#include "keyboard/keys/KeyLayout.h"

#include <QString>

namespace tvx::keyboard {

// The colour group of a key, in place of the theme files: modifier and function keys,
// erasing keys, arrows, digits, and letters with the other keys.
QString skinOf(const KeyDef &key);
// The window's style sheet for the groups, a latched key's blue caption and Caps while on.
QString keyboardStyleSheet();

} // namespace tvx::keyboard
