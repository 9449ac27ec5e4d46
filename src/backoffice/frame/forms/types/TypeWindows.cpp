#include "backoffice/frame/forms/types/TypeWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/types/TfrmAccountObj.h"
#include "backoffice/frame/forms/types/TfrmClientTpye.h"
#include "backoffice/frame/forms/types/TfrmDepartMent.h"
#include "backoffice/frame/forms/types/TfrmExpenseType.h"
#include "backoffice/frame/forms/types/TfrmGoodsType.h"
#include "backoffice/frame/forms/types/TfrmSupplierType.h"

namespace tvx::frame {

void RegisterTypeWindows()
{
    ModuleRegistry &registry = ModuleRegistry::instance();
    registry.add<TfrmGoodsType>();
    registry.add<TfrmSupplierType>();
    registry.add<TfrmClientTpye>();
    registry.add<TfrmDepartMent>();
    registry.add<TfrmAccountObj>();
    registry.add<TfrmExpenseType>();
}

} // namespace tvx::frame
