/*
 * Copies the value before unsetting the variable; a second call finds nothing.
 */
#include "shared/routines/EnvironmentVariables.h"

#include <QtGlobal>

namespace tvx::frame {

QString TakeEnvironmentVariable(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    qunsetenv(name);
    return value;
}

} // namespace tvx::frame
