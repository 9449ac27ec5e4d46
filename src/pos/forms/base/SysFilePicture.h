#pragma once

#include <QString>

class QLabel;

namespace tvx::pos {

// Shows SysFile/<name>.jpg of the program folder in the panel; a missing or unreadable file
// leaves the panel without a picture. Always true: a picture is never a reason to stop.
bool LoadSysFilePicture(QLabel &panel, const QString &name);

} // namespace tvx::pos
