/*
 * Loads and stores the server name, user and password as three entries of one ini section. Reading
 * and writing share the same section and key constants, and the password is unscrambled on the way
 * in and scrambled on the way out, so callers handle plain text only.
 */
#include "backoffice/frame/routines/session/LoginServerSettings.h"

#include "shared/routines/IniFile.h"
#include "shared/routines/PasswordScrambler.h"

namespace tvx::frame {

namespace {

const QString Section = QStringLiteral("SysSet");
const QString ServerKey = QStringLiteral("servername");
const QString UserKey = QStringLiteral("adm");
const QString PasswordKey = QStringLiteral("admpsw");

} // namespace

ServerSettings ReadServerSettings(const QString &iniFile)
{
    const auto document = LoadIniFile(iniFile);
    // A file that cannot be loaded gives three empty strings; the error text is not passed on.
    if (!document)
        return {};
    return {document->value(Section, ServerKey), document->value(Section, UserKey),
            UnscramblePassword(document->value(Section, PasswordKey))};
}

Status WriteServerSettings(const QString &iniFile, const ServerSettings &settings)
{
    // The existing document is changed in place rather than built anew, so its other entries go
    // into the save as well.
    auto document = LoadIniFile(iniFile);
    if (!document)
        return Status::failure(document.error());
    const QString scrambled = ScramblePassword(settings.password);
    // All three values are tested before the first one is set, the password in its scrambled form
    // because that is the text stored.
    if (!IniDocument::isValidEntry(Section, ServerKey, settings.server)
        || !IniDocument::isValidEntry(Section, UserKey, settings.user)
        || !IniDocument::isValidEntry(Section, PasswordKey, scrambled))
        return Status::failure(QStringLiteral("The server settings hold a line break and cannot be stored."));
    document->setValue(Section, ServerKey, settings.server);
    document->setValue(Section, UserKey, settings.user);
    document->setValue(Section, PasswordKey, scrambled);
    return SaveIniFile(iniFile, *document, IniFileAccess::OwnerOnly);
}

} // namespace tvx::frame
