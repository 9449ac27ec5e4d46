/*
 * Adds both window classes to the shared module registry by type, so the caller needs neither of
 * their headers.
 */
#include "backoffice/stock/forms/assembly/AssemblyWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/stock/forms/assembly/TfrmCKCombine.h"
#include "backoffice/stock/forms/assembly/TfrmCKDepart.h"

namespace tvx::stock {

void registerAssemblyWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmCKCombine>();
    registry.add<TfrmCKDepart>();
}

} // namespace tvx::stock
