/*
 * Adds six window classes, by type and without arguments, to the one ModuleRegistry that
 * instance() returns; a further administration window needs its header included above and an add
 * line of its own here.
 */
#include "backoffice/frame/forms/admin/AdminWindows.h"

#include "backoffice/frame/forms/admin/TfrmAbout.h"
#include "backoffice/frame/forms/admin/TfrmAutoBackUp.h"
#include "backoffice/frame/forms/admin/TfrmBackUp.h"
#include "backoffice/frame/forms/admin/TfrmCreateUpgrade.h"
#include "backoffice/frame/forms/admin/TfrmDataBaseRestore.h"
#include "backoffice/frame/forms/admin/TfrmSystemLog.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"

namespace tvx::frame {

void RegisterAdminWindows()
{
    ModuleRegistry &registry = ModuleRegistry::instance();
    registry.add<TfrmBackUp>();
    registry.add<TfrmDataBaseRestore>();
    registry.add<TfrmAutoBackUp>();
    registry.add<TfrmSystemLog>();
    registry.add<TfrmCreateUpgrade>();
    registry.add<TfrmAbout>();
}

} // namespace tvx::frame
