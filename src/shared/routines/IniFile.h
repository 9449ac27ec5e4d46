#pragma once

#include "platform/db/Result.h"
#include "shared/routines/IniDocument.h"

#include <QString>

namespace tvx::frame {

// Who may read a file that is written: files holding a password are the owner's only.
// A file that is already private stays private when it is written again.
enum class IniFileAccess { Shared, OwnerOnly };

// Reads an ini file (UTF-8, or GBK for files of older installations). A missing file is an
// empty document; a file that cannot be read or decoded is an error.
Result<IniDocument> LoadIniFile(const QString &iniFile);
// Writes the document as UTF-8, replacing the file in one step.
Status SaveIniFile(const QString &iniFile, const IniDocument &document,
                   IniFileAccess access = IniFileAccess::Shared);

// One value of an ini file; empty when the file, section or key is missing or the file
// cannot be read, so callers fall back to their defaults.
QString ReadIniValue(const QString &iniFile, const QString &section, const QString &key);
// Writes one value, creating the file, section and key as needed and keeping the rest of
// the file. Refuses names and values that would break the file's lines, and leaves a file
// that cannot be decoded unchanged.
Status WriteIniValue(const QString &iniFile, const QString &section, const QString &key,
                     const QString &value, IniFileAccess access = IniFileAccess::Shared);

} // namespace tvx::frame
