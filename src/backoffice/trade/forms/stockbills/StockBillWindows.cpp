/*
 * Adds both stock bill windows to the one shared module registry, so it has to run before either
 * is looked up there.
 */
#include "backoffice/trade/forms/stockbills/StockBillWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/trade/forms/stockbills/TfrmCKJHOrder.h"
#include "backoffice/trade/forms/stockbills/TfrmCKXSOrder.h"

namespace tvx::trade {

void registerStockBillWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmCKJHOrder>();
    registry.add<TfrmCKXSOrder>();
}

} // namespace tvx::trade
