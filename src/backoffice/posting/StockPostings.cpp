/*
 * Ties procedure names to the C++ functions that carry them out, in the registry's shared
 * instance, so that they can be run by name. It has to run before the first such call.
 */
#include "backoffice/posting/StockPostings.h"

#include "backoffice/posting/LossQuantities.h"
#include "backoffice/posting/ManufactureProgress.h"
#include "backoffice/posting/OrderProgress.h"
#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/posting/StocktakingProcedures.h"
#include "platform/db/ProcedureRegistry.h"

namespace tvx::posting {

void registerStockPostings()
{
    db::ProcedureRegistry &registry = db::ProcedureRegistry::instance();
    constexpr auto inCaller = db::ProcedureScope::CallerTransaction;
    registry.add(QStringLiteral("P_UpdateCKStock"), &updateCKStockProcedure, inCaller);
    registry.add(QStringLiteral("P_UpdateJXOrderFinishi"), &updateJXOrderFinishi, inCaller);
    registry.add(QStringLiteral("P_UpdateJXOrderCS"), &updateJXOrderCS, inCaller);
    registry.add(QStringLiteral("P_UpdateManuFinishi"), &updateManuFinishi, inCaller);
    registry.add(QStringLiteral("P_UpdateCKLose"), &updateCKLose, inCaller);
    registry.add(QStringLiteral("P_CreateNoCheckGoods"), &createNoCheckGoods, inCaller);
    // No scope is given, so the default of add applies; with inCaller, a rollback by the caller
    // would take the totals with it.
    registry.add(QStringLiteral("P_CheckAll"), &checkAll);
}

} // namespace tvx::posting
