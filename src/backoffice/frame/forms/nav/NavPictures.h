#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tvx::frame {

// Pictures of the navigation form and its pages. An installation may put its own files into
// the Image folder beside the program; where a file is missing or unreadable the picture
// comes from the desktop icon theme (Adwaita, installed with the program) on a drawing of our
// own, so a plain installation shows a complete workbench.

// The file `relativePath` under the Image folder; null when it is missing or unreadable.
QPixmap LoadImageFile(const QString &relativePath);

// The icon `name` of the icon theme; null when the theme has none.
QIcon ThemeIcon(const QString &name);

// Icon of tile `index` of the page with the icon folder `folder` ("JBZL/QTZL"):
// Image/<folder>/<index>.png, else the theme icon `themeIcon`.
QPixmap TileGlyph(const QString &folder, int index, const QString &themeIcon);

// A header button of 90 x 30: the theme icon and the caption, brighter for the hover picture.
QPixmap DrawnHeaderButton(const QString &caption, const QString &themeIcon, bool hot);
// The header band's background.
QPixmap DrawnHeaderBackground();

} // namespace tvx::frame
