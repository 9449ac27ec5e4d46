/*
 * Adds the goods list window to the module registry, which must happen before a menu can open it.
 */
#include "backoffice/masterdata/forms/goods/GoodsWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/masterdata/forms/goods/TfrmGoodsInfo.h"

namespace tvx::masterdata {

void registerGoodsWindows()
{
    frame::ModuleRegistry::instance().add<TfrmGoodsInfo>();
}

} // namespace tvx::masterdata
