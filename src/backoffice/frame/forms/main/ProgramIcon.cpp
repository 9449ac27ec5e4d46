#include "backoffice/frame/forms/main/ProgramIcon.h"

// Resources of a static library are registered only when something refers to them.
static void initProgramIconResources()
{
    Q_INIT_RESOURCE(programicon);
}

namespace tvx::frame {

QIcon ProgramIcon()
{
    initProgramIconResources();
    return QIcon(QStringLiteral(":/frame/icons/tovex.png"));
}

} // namespace tvx::frame
