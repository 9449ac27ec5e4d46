#include "backoffice/frame/forms/nav/SetupTileControl.h"

#include "backoffice/frame/forms/nav/MenuItemLookup.h"
#include "backoffice/frame/forms/nav/NavFrameTable.h"
#include "backoffice/frame/forms/nav/NavPictures.h"
#include "backoffice/frame/forms/nav/NavSettings.h"
#include "platform/ui/TileControl.h"

#include <QAction>

#include <algorithm>

namespace tvx::frame {

namespace {

bool standsWithoutMenuItem(const QString &name)
{
    for (const char *kept : {"acXTUseraa", "acJBJXC", "acJBXTReport"})
        if (name == QLatin1String(kept))
            return true;
    return false;
}

// The theme icon a tile falls back on: that of the page it opens, else its own page's.
QString themeIconOf(const QString &folder, int index)
{
    const auto specs = FrameSpecs();
    const auto page = std::find_if(specs.begin(), specs.end(),
                                   [&](const FrameSpec &spec) { return folder == QLatin1String(spec.folder); });
    if (page == specs.end())
        return QStringLiteral("text-x-generic");
    if (index < int(page->tiles.size()))
        if (const FrameSpec *opened = FindFrameSpec(QLatin1String(page->tiles[index].opens)))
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
    const QColor fontColor = ColorOf(ini, TileColor, "BtFont");
    text.color = fontColor.isValid() ? fontColor : QColor(Qt::black);

    const auto &items = tiles.items();
    for (int i = 0; i < int(items.size()); ++i) {
        ui::TileItem &tile = *items[i];
        if (QAction *item = menu.find(tile.name())) {
            tile.setVisible(item->isVisible());
            tile.setText1(DisplayCaption(item->text()));
            if (tile.detailCaption().isEmpty()) {
                tile.setClickHandler([menu, name = tile.name()](ui::TileItem &) { menu.run(name); });
            }
        } else {
            tile.setVisible(standsWithoutMenuItem(tile.name()));
        }
        // A missing icon gets the theme's, so one lost file never leaves the tiles after it
        // unbound.
        tile.setGlyph(TileGlyph(folder, i, themeIconOf(folder, i)));
        tile.setTextStyle(text);
        tile.setColors(tile.isLarge() ? large : standard);
    }
}

} // namespace tvx::frame
