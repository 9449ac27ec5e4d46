/*
 * Works out where the program keeps its settings and data. The paths start from ProgramFolder(),
 * which is evaluated anew on each call, and folders end with a slash so that names can be appended
 * directly.
 */
#include "shared/routines/ProgramFolder.h"

#include "shared/routines/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace tvx::frame {

namespace {

QString asFolder(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // cleanPath() drops a closing slash except for the root "/", which must not get a second one.
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

} // namespace

QString ProgramFolder()
{
    const QString home = qEnvironmentVariable("TOVEX_HOME");
    if (!home.trimmed().isEmpty())
        return asFolder(home);
    // Not QCoreApplication::applicationDirPath(): routines run before, or without, one.
    return asFolder(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

QString ConfigServerIniPath() { return ProgramFolder() + QStringLiteral("ConfigServer.ini"); }
QString AutoIniPath() { return ProgramFolder() + QStringLiteral("Auto.ini"); }
QString DataFolder() { return ProgramFolder() + QStringLiteral("Data/"); }
QString TempFolder() { return ProgramFolder() + QStringLiteral("Temp/"); }
QString ImageFolder() { return ProgramFolder() + QStringLiteral("Image/"); }

QString GetSqlDataRoot()
{
    const QString setting = ReadIniValue(ConfigServerIniPath(), QStringLiteral("SysSet"), QStringLiteral("DataRoot"));
    if (setting.isEmpty())
        return DataFolder();
    // A relative setting counts from the program folder, not the working directory: "../books"
    // under "/opt/app/" gives "/opt/books/". An absolute one is kept.
    return asFolder(QDir(ProgramFolder()).absoluteFilePath(setting));
}

} // namespace tvx::frame
