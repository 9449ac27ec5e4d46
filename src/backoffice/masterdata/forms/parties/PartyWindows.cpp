/*
 * Enters the party windows in the shared module registry and then has the pickers registered. Each
 * window class is given as a template argument, so its full definition is needed here: a new
 * window needs both its include and its own add line.
 */
#include "backoffice/masterdata/forms/parties/PartyWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/masterdata/forms/parties/TfrmBrandInfo.h"
#include "backoffice/masterdata/forms/parties/TfrmClientInfo.h"
#include "backoffice/masterdata/forms/parties/TfrmClientLevelInfo.h"
#include "backoffice/masterdata/forms/parties/TfrmEmployeeInfo.h"
#include "backoffice/masterdata/forms/parties/TfrmStoreInfo.h"
#include "backoffice/masterdata/forms/parties/TfrmSupplierInfo.h"
#include "backoffice/masterdata/forms/pick/PartyPickers.h"

namespace tvx::masterdata {

void registerPartyWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmEmployeeInfo>();
    registry.add<TfrmSupplierInfo>();
    registry.add<TfrmClientInfo>();
    registry.add<TfrmClientLevelInfo>();
    registry.add<TfrmStoreInfo>();
    registry.add<TfrmBrandInfo>();
    registerPartyPickers();
}

} // namespace tvx::masterdata
