/*
 * Adds the company info and default selection windows to the module registry, which is one shared
 * instance.
 */
#include "backoffice/frame/forms/account/AccountWindows.h"

#include "backoffice/frame/forms/account/TfrmOrgan.h"
#include "backoffice/frame/forms/account/TfrmSelectSET.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"

namespace tvx::frame {

void RegisterAccountWindows()
{
    ModuleRegistry &registry = ModuleRegistry::instance();
    registry.add<TfrmOrgan>();
    registry.add<TfrmSelectSET>();
}

} // namespace tvx::frame
