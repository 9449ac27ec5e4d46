#pragma once

#include <QString>

#include <span>

namespace tvx::frame {

// One tile of a navigation page as declared: its name binds it to the main-menu item of the
// same name.
struct TileEntry {
    const char *name;
    bool large = false;
    // the page class it opens as its detail page; empty for a tile that runs its menu item
    const char *opens = "";
    // caption of a tile that stands without a menu item
    const char *keptCaption = "";
};

// A navigation page: its class name, what it shows, the folder of its tile icons under
// Image/ and the theme icon its tiles fall back on.
struct FrameEntry {
    const char *className;
    const char *area;
    const char *folder;
    const char *themeIcon;
    std::span<const TileEntry> tiles;
};

// The page class `className` ("TfrmFramBaseInfo"); null for a name that is no page.
const FrameEntry *FindFrameEntry(const QString &className);
std::span<const FrameEntry> FrameEntries();

} // namespace tvx::frame
