#pragma once

#include "platform/db/Result.h"
#include "shared/routines/IniDocument.h"

#include <QColor>
#include <QString>

namespace tvx::frame {

// The workbench preferences in ConfigServer.ini beside the program: tile colours (section
// TileColor), navigation-bar colours and its collapsed state (ZCDHColor) and the combined
// window mode (MainForm). Colours are kept as colour texts (see ui::ColorToText).
namespace navsettings {

inline constexpr const char *TileColor = "TileColor";
inline constexpr const char *ZCDHColor = "ZCDHColor";
inline constexpr const char *MainForm = "MainForm";

// The file as it is now; an unreadable file reads as empty, so every default applies.
IniDocument Load();
QString Read(const char *section, const char *key);
// The colour of a key; invalid when it is empty or no colour text.
QColor ColorOf(const IniDocument &ini, const char *section, const char *key);
Status WriteColor(const char *section, const char *key, const QColor &color);
Status WriteText(const char *section, const char *key, const QString &value);

} // namespace navsettings

} // namespace tvx::frame
