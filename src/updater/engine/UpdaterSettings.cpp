/*
 * Translates sections of AutoConfig.ini into the structs the updater works with, and writes the
 * update folder back. Each reader and writer loads the file anew and nothing is kept here between
 * calls. ReadInstalledVersion, ReadUpdateFolder and ReadFtpEndpoint turn a failed load into empty
 * or default values, whereas WriteUpdateFolder and ReadUpdateDatabase report it.
 */
#include "updater/engine/UpdaterSettings.h"

#include "shared/routines/IniFile.h"
#include "shared/routines/ProgramFolder.h"
#include "shared/routines/PasswordScrambler.h"

#include <QDir>

namespace tvx::updater {

namespace {

const QString kMain = QStringLiteral("Main");
const QString kUpdate = QStringLiteral("update");
const QString kFtp = QStringLiteral("UpdateFTP");
const QString kDb = QStringLiteral("UpdateDB");

} // namespace

QString AutoConfigIniPath() { return frame::ProgramFolder() + QStringLiteral("AutoConfig.ini"); }

InstalledVersion ReadInstalledVersion(const QString &iniFile)
{
    const auto doc = frame::LoadIniFile(iniFile).valueOr({});
    // Filled by position: the order must match the struct's fields, and as all are texts a swap
    // would still compile.
    return {doc.value(kMain, QStringLiteral("ClientNo")), doc.value(kMain, QStringLiteral("Currtime")),
            doc.value(kMain, QStringLiteral("CurrVersion")), doc.value(kMain, QStringLiteral("Version")),
            doc.value(kMain, QStringLiteral("exename"))};
}

UpdateFolder ReadUpdateFolder(const QString &iniFile)
{
    const auto doc = frame::LoadIniFile(iniFile).valueOr({});
    return {doc.value(kUpdate, QStringLiteral("path")), doc.value(kUpdate, QStringLiteral("filename"))};
}

Status WriteUpdateFolder(const QString &iniFile, const UpdateFolder &folder)
{
    // The whole document is loaded so that the other sections survive the save; when loading
    // fails, nothing is written.
    auto doc = frame::LoadIniFile(iniFile);
    if (!doc)
        return Status::failure(doc.error());
    for (const QString &value : {folder.path, folder.filename})
        if (!frame::IniDocument::isValidEntry(kUpdate, QStringLiteral("path"), value))
            return Status::failure(QStringLiteral("The update database gave a folder name that an ini file cannot hold."));
    doc->setValue(kUpdate, QStringLiteral("path"), folder.path);
    doc->setValue(kUpdate, QStringLiteral("filename"), folder.filename);
    // The file holds the logins of the update servers.
    return frame::SaveIniFile(iniFile, *doc, frame::IniFileAccess::OwnerOnly);
}

QString ReadPublicKey(const QString &iniFile)
{
    return frame::ReadIniValue(iniFile, kUpdate, QStringLiteral("PublicKey")).trimmed();
}

FtpEndpoint ReadFtpEndpoint(const QString &iniFile)
{
    const auto doc = frame::LoadIniFile(iniFile).valueOr({});
    FtpEndpoint e;
    e.host = doc.value(kFtp, QStringLiteral("Host")).trimmed();
    bool ok = false;
    const int port = doc.value(kFtp, QStringLiteral("Port")).toInt(&ok);
    // A missing, non-numeric or out-of-range port, such as 70000, leaves the default of
    // FtpEndpoint in place.
    if (ok && port > 0 && port < 65536)
        e.port = port;
    e.user = doc.value(kFtp, QStringLiteral("User"));
    e.password = frame::UnscramblePassword(doc.value(kFtp, QStringLiteral("Password")));
    // Only the value 1 turns TLS on; "true" or a missing key does not.
    e.tls = doc.value(kFtp, QStringLiteral("TLS")).trimmed() == QLatin1String("1");
    return e;
}

Result<db::ConnectionParams> ReadUpdateDatabase(const QString &iniFile)
{
    const auto doc = frame::LoadIniFile(iniFile);
    if (!doc)
        return Result<db::ConnectionParams>::failure(doc.error());
    const QString server = doc->value(kDb, QStringLiteral("Server")).trimmed();
    if (server.isEmpty())
        return Result<db::ConnectionParams>::failure(QStringLiteral("AutoConfig.ini names no update database ([UpdateDB] Server)."));
    db::ConnectionParams p;
    // An absolute path such as /srv/update.db selects a read-only SQLite file, and the other keys
    // of the section are not read. Anything else is taken as a PostgreSQL host.
    if (QDir::isAbsolutePath(server)) {
        p.kind = db::ServerKind::Sqlite;
        p.sqliteFile = server;
        p.readOnly = true;
        return p;
    }
    p.kind = db::ServerKind::Postgres;
    p.host = server.section(u':', 0, 0);
    // For "db1:5433" the host is db1 and the port 5433. Without a colon the port keeps its
    // default; "db1:" and a text with a second colon are refused, because what follows the first
    // colon is not a number.
    if (server.contains(u':')) {
        bool ok = false;
        p.port = server.section(u':', 1).toInt(&ok);
        if (!ok || p.port <= 0 || p.port > 65535)
            return Result<db::ConnectionParams>::failure(QStringLiteral("[UpdateDB] Server has no valid port."));
    }
    p.database = doc->value(kDb, QStringLiteral("Database")).trimmed();
    p.user = doc->value(kDb, QStringLiteral("User"));
    p.password = frame::UnscramblePassword(doc->value(kDb, QStringLiteral("Password")));
    p.connectTimeoutSeconds = 15;
    return p;
}

} // namespace tvx::updater
