#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::pos {

// The on-screen keyboard tovexkeys of the program folder, started without a shell. A running
// keyboard answers a second start by showing itself and ending that start, so starting it is
// also how a hidden one comes back. A failure names what is missing.
Status StartTouchKeyboard(const QString &programFolder);

} // namespace tvx::pos
