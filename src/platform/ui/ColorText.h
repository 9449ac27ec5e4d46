#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace tvx::ui {

// Colours kept in settings files in the notation the older installations wrote: a standard
// colour name ("clBlack", "clWhite", ...) where the colour has one, else "$" and eight
// hexadecimal digits of the value $00BBGGRR (blue in the high byte).
QString ColorToText(const QColor &color);
// Reads either form (names ignore letter case); nothing for any other text.
std::optional<QColor> TextToColor(const QString &text);

} // namespace tvx::ui
