/*
 * Puts the five desk windows into the one shared module registry. The notice and memo edit windows
 * are not added, because their list windows create them.
 */
#include "backoffice/frame/forms/desk/DeskWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/desk/TfrmAfficheInfo.h"
#include "backoffice/frame/forms/desk/TfrmFZMemory.h"
#include "backoffice/frame/forms/desk/TfrmMainDock.h"
#include "backoffice/frame/forms/desk/TfrmOASend.h"
#include "backoffice/frame/forms/desk/TfrmQryOAMSG.h"

namespace tvx::frame {

void RegisterDeskWindows()
{
    ModuleRegistry &registry = ModuleRegistry::instance();
    registry.add<TfrmMainDock>();
    registry.add<TfrmAfficheInfo>();
    registry.add<TfrmFZMemory>();
    registry.add<TfrmOASend>();
    registry.add<TfrmQryOAMSG>();
}

} // namespace tvx::frame
