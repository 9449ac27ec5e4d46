/*
 * Adds the front-desk window classes to the shared module registry and then registers the pick
 * dialogs, all in one call.
 */
#include "backoffice/frontdesk/forms/FrontDeskWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frontdesk/forms/DeskPickers.h"
#include "backoffice/frontdesk/forms/TfrmAddCardAmount.h"
#include "backoffice/frontdesk/forms/TfrmCardDiscount.h"
#include "backoffice/frontdesk/forms/TfrmCardsInfo.h"
#include "backoffice/frontdesk/forms/TfrmCashierInfo.h"
#include "backoffice/frontdesk/forms/TfrmQTOnOverLog.h"
#include "backoffice/frontdesk/forms/TfrmQTSaleOrder.h"
#include "backoffice/frontdesk/forms/TfrmSHOPSysSet.h"
#include "backoffice/frontdesk/forms/TfrmShopInfo.h"
#include "backoffice/frontdesk/forms/TfrmShopTemInfo.h"
#include "backoffice/frontdesk/forms/TfrmVoucherInfo.h"

namespace tvx::frontdesk {

void registerFrontDeskWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    // The class is passed as a template argument, so no window object is created in this function.
    // A further window needs its include above and its own line here.
    registry.add<TfrmShopInfo>();
    registry.add<TfrmShopTemInfo>();
    registry.add<TfrmCashierInfo>();
    registry.add<TfrmSHOPSysSet>();
    registry.add<TfrmCardsInfo>();
    registry.add<TfrmCardDiscount>();
    registry.add<TfrmAddCardAmount>();
    registry.add<TfrmVoucherInfo>();
    registry.add<TfrmQTSaleOrder>();
    registry.add<TfrmQTOnOverLog>();
    // The pickers go into PickDialogs, a separate registry keyed by lookup kind, and so are not
    // added to ModuleRegistry.
    registerDeskPickers();
}

} // namespace tvx::frontdesk
