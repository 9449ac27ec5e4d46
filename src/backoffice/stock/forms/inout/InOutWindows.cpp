/*
 * Adds the other in/out window class to the shared module registry by its type.
 */
#include "backoffice/stock/forms/inout/InOutWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/stock/forms/inout/TfrmCKOtherInOut.h"

namespace tvx::stock {

void registerInOutWindows() { frame::ModuleRegistry::instance().add<TfrmCKOtherInOut>(); }

} // namespace tvx::stock
