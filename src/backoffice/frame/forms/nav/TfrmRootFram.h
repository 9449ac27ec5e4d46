#pragma once

#include "backoffice/frame/forms/nav/MenuItemLookup.h"

#include <QWidget>

namespace tvx::ui {
class TileControl;
class TileItem;
}

namespace tvx::frame {

struct FrameEntry;

// A page of the navigation form: a grid of tiles bound to main-menu items. Tiles that lead to
// a sub-area build that area's page on their first click and keep it as their detail page.
// The page's class name ("TfrmFramBaseInfo") names its tiles and icons in the frame table.
class TfrmRootFram : public QWidget {
    Q_OBJECT

public:
    TfrmRootFram(const FrameEntry &entry, const MenuItemLookup &menu, QWidget *parent = nullptr);

    QString frameClass() const;
    ui::TileControl *dtxTile1() const { return m_tiles; }
    ui::TileItem *tile(const QString &name) const;
    // Applies the tile colours and the menu binding again (after a colour change).
    void setupTiles();

private:
    // Click on a tile that opens a sub-area: builds its page once.
    void openDetail(ui::TileItem &tile, const QString &pageClass);

    const FrameEntry &m_entry;
    MenuItemLookup m_menu;
    ui::TileControl *m_tiles;
};

} // namespace tvx::frame
