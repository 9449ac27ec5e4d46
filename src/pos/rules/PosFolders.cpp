/*
 * Builds each path by joining text onto frame::ProgramFolder(), which therefore has to end with a
 * slash; the picture name goes in unchanged, without its extension.
 */
#include "pos/rules/PosFolders.h"

#include "shared/routines/ProgramFolder.h"

namespace tvx::pos {

QString SysFileFolder() { return frame::ProgramFolder() + QStringLiteral("SysFile/"); }
QString QTSetIniPath() { return SysFileFolder() + QStringLiteral("QTSet.ini"); }
QString LocalDatabasePath() { return SysFileFolder() + QStringLiteral("Tovex.db"); }
QString PosLogFolder() { return frame::ProgramFolder() + QStringLiteral("Log/"); }
QString SysFilePicturePath(const QString &name) { return SysFileFolder() + name + QStringLiteral(".jpg"); }

} // namespace tvx::pos
