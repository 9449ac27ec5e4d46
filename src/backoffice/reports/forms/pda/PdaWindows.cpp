/*
 * Adds two window classes to the shared module registry; no static object does this, so
 * registerPdaWindows has to be called first.
 */
#include "backoffice/reports/forms/pda/PdaWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/reports/forms/pda/TfrmMobileSet.h"
#include "backoffice/reports/forms/pda/TfrmPDAPrint2.h"

namespace tvx::reports {

void registerPdaWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmPDAPrint2>();
    registry.add<TfrmMobileSet>();
}

} // namespace tvx::reports
