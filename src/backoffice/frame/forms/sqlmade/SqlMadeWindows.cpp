/*
 * Makes the SQL editor known to the module registry, from which windows are created.
 */
#include "backoffice/frame/forms/sqlmade/SqlMadeWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/sqlmade/TfrmSQLMade.h"

namespace tvx::frame {

void RegisterSqlMadeWindows() { ModuleRegistry::instance().add<TfrmSQLMade>(); }

} // namespace tvx::frame
