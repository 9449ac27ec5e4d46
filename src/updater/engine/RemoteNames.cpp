/*
 * Plain text tests on one path component at a time, shared by the manifest code and the mirror so
 * that both judge names alike.
 */
#include "updater/engine/RemoteNames.h"

namespace tvx::updater {

bool IsSafeRemoteName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QLatin1String(".."))
           && !name.contains(QChar(0));
}

bool IsMirroredName(const QString &name)
{
    const QString lower = name.toLower();
    return !lower.contains(QLatin1String(".ini")) && !lower.contains(QLatin1String(".frf"));
}

} // namespace tvx::updater
