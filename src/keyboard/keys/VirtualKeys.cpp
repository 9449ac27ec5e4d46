/*
 * Translates virtual key codes to X keysyms. Runs of codes that lie in the same order on both
 * sides are shifted by an offset, the others are looked up one by one. It does not take the codes
 * of the key layout: 71 is Home there, but here it is 'G' and gives XK_g.
 */
#include "keyboard/keys/VirtualKeys.h"

#include <X11/keysym.h>

namespace tvx::keyboard {

std::optional<quint32> keysymOf(int virtualKey)
{
    // Letters go to the key of the lower-case keysym: the receiver's Shift and Caps Lock
    // decide the case, as with a physical key.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return XK_a + (virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9')
        return XK_0 + (virtualKey - '0');
    // The digits of the numeric pad: 103 gives XK_KP_0 + 7, which is XK_KP_7, not the XK_7 of the
    // main row.
    if (virtualKey >= 96 && virtualKey <= 105)
        return XK_KP_0 + (virtualKey - 96);
    // Twelve codes, 112 to 123, for F1 to F12.
    if (virtualKey >= vk::F1 && virtualKey <= vk::F1 + 11)
        return XK_F1 + (virtualKey - vk::F1);
    switch (virtualKey) {
    case vk::Back: return XK_BackSpace;
    case vk::Tab: return XK_Tab;
    case vk::Enter: return XK_Return;
    // Shift, Ctrl and Alt have one code each for both sides; the left key stands for them.
    case vk::Shift: return XK_Shift_L;
    case vk::Ctrl: return XK_Control_L;
    case vk::Alt: return XK_Alt_L;
    case vk::CapsLock: return XK_Caps_Lock;
    case vk::Escape: return XK_Escape;
    case vk::Space: return XK_space;
    // Prior and Next are X's names for Page Up and Page Down.
    case 33: return XK_Prior;
    case 34: return XK_Next;
    case 35: return XK_End;
    case 36: return XK_Home;
    case 37: return XK_Left;
    case 38: return XK_Up;
    case 39: return XK_Right;
    case 40: return XK_Down;
    case 45: return XK_Insert;
    case 46: return XK_Delete;
    case vk::Win: return XK_Super_L;
    case vk::Apps: return XK_Menu;
    case 186: return XK_semicolon;
    case 187: return XK_equal;
    case 188: return XK_comma;
    case vk::Minus: return XK_minus;
    case 190: return XK_period;
    case 191: return XK_slash;
    case 192: return XK_grave;
    case 219: return XK_bracketleft;
    case 220: return XK_backslash;
    case 221: return XK_bracketright;
    case 222: return XK_apostrophe;
    default: return std::nullopt;
    }
}

} // namespace tvx::keyboard
