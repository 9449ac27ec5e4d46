/*
 * Enters the purchase and sales order windows, and their return orders, in the shared module
 * registry.
 */
#include "backoffice/trade/forms/orders/OrderWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/trade/forms/orders/TfrmBuyOrder.h"
#include "backoffice/trade/forms/orders/TfrmBuyReturnOrder.h"
#include "backoffice/trade/forms/orders/TfrmSaleOrder.h"
#include "backoffice/trade/forms/orders/TfrmSaleReturnOrder.h"

namespace tvx::trade {

void registerOrderWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    // The registry learns of a window by its type, so a further order window needs an add here.
    registry.add<TfrmBuyOrder>();
    registry.add<TfrmSaleOrder>();
    registry.add<TfrmBuyReturnOrder>();
    registry.add<TfrmSaleReturnOrder>();
}

} // namespace tvx::trade
