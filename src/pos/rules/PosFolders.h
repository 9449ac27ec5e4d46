#pragma once

#include <QString>

namespace tvx::pos {

// Files of the point of sale beside the program (the program folder of ProgramFolder()):
// SysFile/ holds the settings file, the local store and the pictures; Log/ the daily logs.
QString SysFileFolder();
QString QTSetIniPath();          // SysFile/QTSet.ini
QString LocalDatabasePath();     // SysFile/Tovex.db
QString PosLogFolder();          // Log/
// SysFile/<name>.jpg; a window shows no picture when the file is missing or unreadable.
QString SysFilePicturePath(const QString &name);

} // namespace tvx::pos
