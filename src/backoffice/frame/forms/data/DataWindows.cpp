/*
 * Adds the column-settings dialog class to the one module registry that instance() returns.
 */
#include "backoffice/frame/forms/data/DataWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/data/TfrmSetColumns.h"

namespace tvx::frame {

void RegisterDataWindows() { ModuleRegistry::instance().add<TfrmSetColumns>(); }

} // namespace tvx::frame
