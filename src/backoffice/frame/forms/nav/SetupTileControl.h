#pragma once

#include <QString>

namespace tvx::ui {
class TileControl;
}

namespace tvx::frame {

class MenuItemLookup;

// Styles a navigation page's tiles from the TileColor settings and binds each tile to the
// main-menu item of its name: the tile takes the item's caption and visibility and, unless
// it opens a page of its own, runs the item when clicked. A tile without a menu item is
// hidden, but for the three that stand on their own. Icons come from Image/<folder>/<i>.png.
void SetupTileControl(const QString &folder, ui::TileControl &tiles, const MenuItemLookup &menu);

} // namespace tvx::frame
