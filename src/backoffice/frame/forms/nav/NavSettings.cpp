/*
 * Reads and writes the workbench preferences by section and key. Nothing is cached here: each call
 * goes to the INI file, so a successful write shows up in the next Load or Read.
 */
#include "backoffice/frame/forms/nav/NavSettings.h"

#include "platform/ui/ColorText.h"
#include "shared/routines/IniFile.h"
#include "shared/routines/ProgramFolder.h"

namespace tvx::frame::navsettings {

IniDocument Load()
{
    Result<IniDocument> ini = LoadIniFile(ConfigServerIniPath());
    return ini ? *ini : IniDocument();
}

QString Read(const char *section, const char *key)
{
    return ReadIniValue(ConfigServerIniPath(), QLatin1String(section), QLatin1String(key));
}

QColor ColorOf(const IniDocument &ini, const char *section, const char *key)
{
    // A text that is no colour becomes an invalid QColor rather than black, so callers can tell it
    // with isValid().
    return ui::TextToColor(ini.value(QLatin1String(section), QLatin1String(key))).value_or(QColor());
}

Status WriteColor(const char *section, const char *key, const QColor &color)
{
    return WriteText(section, key, ui::ColorToText(color));
}

Status WriteText(const char *section, const char *key, const QString &value)
{
    return WriteIniValue(ConfigServerIniPath(), QLatin1String(section), QLatin1String(key), value);
}

} // namespace tvx::frame::navsettings
