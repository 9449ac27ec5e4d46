/*
 * Adds the stocktaking window classes to the one registry the whole program shares, so this has to
 * run before any of them is looked up there.
 */
#include "backoffice/stock/forms/stocktaking/StocktakingWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/stock/forms/stocktaking/TfrmCKAllCheck.h"
#include "backoffice/stock/forms/stocktaking/TfrmCKCheck.h"
#include "backoffice/stock/forms/stocktaking/TfrmCKInputCheck.h"

namespace tvx::stock {

void registerStocktakingWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmCKCheck>();
    registry.add<TfrmCKAllCheck>();
    registry.add<TfrmCKInputCheck>();
}

} // namespace tvx::stock
