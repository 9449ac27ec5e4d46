#pragma once

namespace tvx::ui {

// Sizes of the tile pages, in pixels.
struct TileMetrics {
    static constexpr int Side = 120;
    static constexpr int Gap = 8;
    static constexpr int LargeWidth = 2 * Side + Gap;
    static constexpr int Margin = 24;
    static constexpr int Padding = 8;
    static constexpr int GlyphSide = 48;
    static constexpr int TextHeight = 46;
};

} // namespace tvx::ui
