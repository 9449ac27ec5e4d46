/*
 * Carries out the window layout commands on an MDI area. Cascading and closing are left to Qt,
 * while tiling, minimising and lining up work on a filtered list of the visible child windows.
 * Tiling and minimising take those that are not minimised, lining up takes the minimised ones.
 */
#include "backoffice/frame/forms/main/menu/MdiWindowActions.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tvx::frame {

namespace {

// Hidden child windows are left out, so they take up no share of the space when tiling.
QList<QMdiSubWindow *> shownWindows(const QMdiArea &area, bool minimized)
{
    QList<QMdiSubWindow *> result;
    for (QMdiSubWindow *sub : area.subWindowList())
        if (sub->isVisible() && sub->isMinimized() == minimized)
            result.append(sub);
    return result;
}

// Full-width windows one above the other (in rows) or full-height windows side by side, in
// the area's order; the last one takes what the division leaves.
void tile(QMdiArea &area, bool inRows)
{
    const QList<QMdiSubWindow *> windows = shownWindows(area, false);
    if (windows.isEmpty())
        return;
    const QSize room = area.viewport()->size();
    const int total = inRows ? room.height() : room.width();
    const int n = int(windows.size());
    // Whole-number division: three windows in a height of 500 get a step of 166, start at 0, 166
    // and 332, and the last is 168 high.
    const int step = total / n;
    for (int i = 0; i < n; ++i) {
        const int start = i * step;
        const int length = i == n - 1 ? total - start : step;
        // Ends a maximised state first, so that the geometry set next is the one the window shows.
        windows[i]->showNormal();
        windows[i]->setGeometry(inRows ? QRect(0, start, room.width(), length) : QRect(start, 0, length, room.height()));
    }
}

void arrangeIcons(QMdiArea &area)
{
    const int bottom = area.viewport()->height();
    const int width = area.viewport()->width();
    int x = 0;
    int y = bottom;
    for (QMdiSubWindow *sub : shownWindows(area, true)) {
        const QSize size = sub->size();
        // Here y is the bottom edge of the current row. In a 500 wide area, icons 200 wide go to x
        // 0 and 200; the third would reach 600, so it starts a new row above. The test x > 0 keeps
        // an icon wider than the area from wrapping out of an empty row.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y -= size.height();
        }
        sub->move(x, y - size.height());
        x += size.width();
    }
}

} // namespace

void RunMdiWindowAction(QMdiArea &area, MenuAction action)
{
    if (action == MenuAction::CloseWindow) {
        area.closeActiveSubWindow();
        return;
    }
    // In the tabbed view every window fills the area: nothing to arrange.
    if (area.viewMode() == QMdiArea::TabbedView)
        return;
    switch (action) {
    case MenuAction::CascadeWindows:
        area.cascadeSubWindows();
        break;
    case MenuAction::TileHorizontally:
        tile(area, true);
        break;
    case MenuAction::TileVertically:
        tile(area, false);
        break;
    case MenuAction::MinimizeAll:
        for (QMdiSubWindow *sub : shownWindows(area, false))
            sub->showMinimized();
        break;
    case MenuAction::ArrangeIcons:
        arrangeIcons(area);
        break;
    default:
        break;
    }
}

} // namespace tvx::frame
