#pragma once

#include <QIcon>

namespace tvx::frame {

// The program's own icon: a coat hanger whose hook, bar and stem form a T. The main window
// sets it as the application's, so every window without an icon of its own carries it.
QIcon ProgramIcon();

} // namespace tvx::frame
