#pragma once

#include "platform/db/ConnectionParams.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::updater {

// AutoConfig.ini of the program folder.
QString AutoConfigIniPath();

// What the installation wrote in [Main].
struct InstalledVersion {
    QString clientNo;
    QString currTime;      // "yyyy-mm-dd hh:mm:ss", compared as text
    QString currVersion;
    QString edition;       // [Main] Version, an integer
    QString exeName;
};
InstalledVersion ReadInstalledVersion(const QString &iniFile);

// [update]: the folder of the last successful check and the key that signs the published files.
struct UpdateFolder {
    QString path;
    QString filename;
};
UpdateFolder ReadUpdateFolder(const QString &iniFile);
Status WriteUpdateFolder(const QString &iniFile, const UpdateFolder &folder);
QString ReadPublicKey(const QString &iniFile);

// [UpdateFTP] Host, Port, User, Password (scrambled), TLS ("1": FTPS required).
struct FtpEndpoint {
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool tls = false;
    int connectTimeoutSeconds = 30;
    int stallSeconds = 60; // a transfer slower than 1 byte/s for this long has failed
};
FtpEndpoint ReadFtpEndpoint(const QString &iniFile);

// [UpdateDB] Server (host[:port], or the full path of a SQLite file), Database, User,
// Password (scrambled). The login is expected to be a read-only role.
Result<db::ConnectionParams> ReadUpdateDatabase(const QString &iniFile);

} // namespace tvx::updater
