/*
 * Adds three bill window classes to the one registry the whole program shares, so this has to run
 * before any of them is looked up there.
 */
#include "backoffice/stock/forms/move/StockMoveWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/stock/forms/loss/TfrmCKLose.h"
#include "backoffice/stock/forms/move/TfrmCKMove.h"
#include "backoffice/stock/forms/opening/TfrmInitStoreGoods.h"

namespace tvx::stock {

void registerStockMoveWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmCKMove>();
    registry.add<TfrmInitStoreGoods>();
    registry.add<TfrmCKLose>();
}

} // namespace tvx::stock
