/*
 * Adds five window classes of the customer-relations module to the one shared ModuleRegistry;
 * registerCrmWindows has to run before the main menu can open any of them through that registry.
 */
#include "backoffice/crm/forms/CrmWindows.h"

#include "backoffice/crm/forms/TfrmClientManage.h"
#include "backoffice/crm/forms/TfrmClientOperatorWizard.h"
#include "backoffice/crm/forms/TfrmImportBaseInfo.h"
#include "backoffice/crm/forms/TfrmKHBaseData.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"

namespace tvx::crm {

void registerCrmWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmClientManage>();
    registry.add<TfrmKHBaseData>();
    registry.add<TfrmImportBaseInfo>();
    registry.add<TfrmShareClient>();
    registry.add<TfrmMoveClient>();
}

} // namespace tvx::crm
