#pragma once

class QMdiArea;
class QMdiSubWindow;

namespace tvx::frame {

// Puts `sub` in normal state at place `index` of a cascade inside the visible part of
// `area`: one title bar further down and right per place, starting again at the top left
// where the next place would not fit. The window keeps its size as far as the area allows.
void PlaceInCascade(QMdiArea &area, QMdiSubWindow &sub, int index);

} // namespace tvx::frame
