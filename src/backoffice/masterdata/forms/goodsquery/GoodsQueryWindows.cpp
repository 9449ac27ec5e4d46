/*
 * Hands five query window classes to the shared ModuleRegistry instance, as types rather than as
 * window objects; a further window of this kind needs its own add line here and its header among
 * the includes.
 */
#include "backoffice/masterdata/forms/goodsquery/GoodsQueryWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/masterdata/forms/goodsquery/TfrmQryCKCSStoreList.h"
#include "backoffice/masterdata/forms/goodsquery/TfrmQryCKCurrStoreCS.h"
#include "backoffice/masterdata/forms/goodsquery/TfrmQryCKSalesHP.h"
#include "backoffice/masterdata/forms/goodsquery/TfrmQryGoodsTradeCS.h"

namespace tvx::masterdata {

void registerGoodsQueryWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmQryCKCurrStoreCS>();
    registry.add<TfrmQryGoodsJHCS>();
    registry.add<TfrmQryGoodsSaleCS>();
    registry.add<TfrmQryCKSalesHP>();
    registry.add<TfrmQryCKCSStoreList>();
}

} // namespace tvx::masterdata
