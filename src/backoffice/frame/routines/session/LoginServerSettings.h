#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::frame {

// The server that every connection of the back office goes to: keys servername, adm and
// admpsw of section [SysSet] of ConfigServer.ini. The password is kept scrambled in the
// file and plain here.
struct ServerSettings {
    QString server;
    QString user;
    QString password;
};

ServerSettings ReadServerSettings(const QString &iniFile);
// Writes the three keys in one step; the file becomes readable by its owner only, as it
// holds a password.
Status WriteServerSettings(const QString &iniFile, const ServerSettings &settings);

} // namespace tvx::frame
