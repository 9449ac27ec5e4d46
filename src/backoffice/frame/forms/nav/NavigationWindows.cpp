/*
 * Puts the navigation form's class into the module registry, the one step done here.
 */
#include "backoffice/frame/forms/nav/NavigationWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/nav/TfrmGuidForm.h"

namespace tvx::frame {

void RegisterNavigationWindows() { ModuleRegistry::instance().add<TfrmGuidForm>(); }

} // namespace tvx::frame
