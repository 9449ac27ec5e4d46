/*
 * Adds two window classes to the registry's single shared instance, so both can be had through it
 * after this call.
 */
#include "backoffice/frame/forms/rights/RightsWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/rights/TfrmChangePasswoed.h"
#include "backoffice/frame/forms/rights/TfrmUserInfo.h"

namespace tvx::frame {

void RegisterRightsWindows()
{
    ModuleRegistry &registry = ModuleRegistry::instance();
    registry.add<TfrmUserInfo>();
    registry.add<TfrmChangePasswoed>();
}

} // namespace tvx::frame
