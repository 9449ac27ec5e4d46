#pragma once

#include <QtGlobal>

#include <optional>

namespace tvx::keyboard {

// The virtual key codes a key sends, as the key table names them.
namespace vk {
constexpr int Back = 8, Tab = 9, Enter = 13, Shift = 16, Ctrl = 17, Alt = 18, CapsLock = 20, Escape = 27,
              Space = 32, Win = 91, Apps = 93, F1 = 112, Minus = 189;
}

// The X keysym of a virtual key code; none for a code no key of ours sends.
std::optional<quint32> keysymOf(int virtualKey);

} // namespace tvx::keyboard
