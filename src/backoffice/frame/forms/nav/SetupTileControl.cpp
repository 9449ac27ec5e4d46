/*
 * Dresses the tiles of one page from the settings, the main menu and the icon sources.
 * SetupTileControl reads the colours once, then walks the tiles in order, and a tile's position
 * serves both as its icon file number and as its row in the page's tile table. It can run again on
 * the same tiles, which is how changed colours or menu states reach a page already built.
 */
#include "backoffice/frame/forms/nav/SetupTileControl.h"

#include "backoffice/frame/forms/nav/MenuItemLookup.h"
#include "backoffice/frame/forms/nav/NavFrameTable.h"
#include "backoffice/frame/forms/nav/NavPictures.h"
#include "backoffice/frame/forms/nav/NavSettings.h"
#include "platform/ui/TileControl.h"

#include <QAction>
#include <QHash>

#include <algorithm>

namespace tvx::frame {

namespace {

// The tiles that stand without a menu item, with the theme icons they fall back on.
const QHash<QString, QString> &keptTiles()
{
    static const QHash<QString, QString> kept{{QStringLiteral("acXTUseraa"), QStringLiteral("document-properties")},
                                              {QStringLiteral("acJBJXC"), QStringLiteral("emblem-package")},
                                              {QStringLiteral("acJBXTReport"), QStringLiteral("emblem-system")}};
    return kept;
}

// The theme icon a tile falls back on: its own for the tiles that stand alone, that of the
// page it opens, else its page's.
QString themeIconOf(const QString &folder, int index)
{
    const auto entries = FrameEntries();
    const auto page = std::find_if(entries.begin(), entries.end(),
                                   [&](const FrameEntry &entry) { return folder == QLatin1String(entry.folder); });
    if (page == entries.end())
        return QStringLiteral("text-x-generic");
    // More tiles than table rows is allowed for: the surplus ones take the page's icon instead of
    // reading past the table.
    if (index >= int(page->tiles.size()))
        return QLatin1String(page->themeIcon);
    const TileEntry &tile = page->tiles[index];
    if (const QString kept = keptTiles().value(QLatin1String(tile.name)); !kept.isEmpty())
        return kept;
    // A tile that opens no known page gets null here and falls through to the icon of the page it
    // stands on.
    if (const FrameEntry *opened = FindFrameEntry(QLatin1String(tile.opens)))
        return QLatin1String(opened->themeIcon);
    return QLatin1String(page->themeIcon);
}

} // namespace

void SetupTileControl(const QString &folder, ui::TileControl &tiles, const MenuItemLookup &menu)
{
    using navsettings::ColorOf;
    using navsettings::TileColor;
    const IniDocument ini = navsettings::Load();
    tiles.setFocusedColor(ColorOf(ini, TileColor, "DHForm1"));
    tiles.setGradient(ColorOf(ini, TileColor, "DHForm2"), ColorOf(ini, TileColor, "DHForm3"));
    const ui::TileColors standard{ColorOf(ini, TileColor, "BtOne"), ColorOf(ini, TileColor, "BtThree"),
                                  ColorOf(ini, TileColor, "BtTwo")};
    const ui::TileColors large{ColorOf(ini, TileColor, "BtLOne"), ColorOf(ini, TileColor, "BtLThree"),
                               ColorOf(ini, TileColor, "BtLTwo")};
    ui::TileTextStyle text;
    text.font = QFont(QStringLiteral("宋体"), 9);
    // The text colour alone gets a default here; the other colours are handed over as read,
    // invalid ones included.
    const QColor fontColor = ColorOf(ini, TileColor, "BtFont");
    text.color = fontColor.isValid() ? fontColor : QColor(Qt::black);

    const auto &items = tiles.items();
    for (int i = 0; i < int(items.size()); ++i) {
        ui::TileItem &tile = *items[i];
        if (QAction *item = menu.find(tile.name())) {
            tile.setVisible(item->isVisible());
            tile.setText1(DisplayCaption(item->text()));
            // A detail caption marks a tile that opens a page of its own, so it gets no menu
            // handler.
            if (tile.detailCaption().isEmpty()) {
                // The lookup and the name are captured by value because the handler is called long
                // after this function has returned.
                tile.setClickHandler([menu, name = tile.name()](ui::TileItem &) { menu.run(name); });
            }
        } else {
            tile.setVisible(keptTiles().contains(tile.name()));
        }
        // A missing icon gets the theme's, so one lost file never leaves the tiles after it
        // unbound.
        tile.setGlyph(TileGlyph(folder, i, themeIconOf(folder, i)));
        tile.setTextStyle(text);
        tile.setColors(tile.isLarge() ? large : standard);
    }
}

} // namespace tvx::frame
