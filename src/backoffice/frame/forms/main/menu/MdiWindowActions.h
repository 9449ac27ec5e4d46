#pragma once

#include "backoffice/frame/routines/desk/MainMenuModel.h"

class QMdiArea;

namespace tvx::frame {

// The Window menu's commands on the child windows of `area`: close the active one, cascade,
// tile horizontally (full-width windows one above the other) or vertically (side by side),
// minimise all, and line the minimised ones up along the bottom. In the tabbed view every
// child fills the area, so only closing applies there. Other actions do nothing.
void RunMdiWindowAction(QMdiArea &area, MenuAction action);

} // namespace tvx::frame
