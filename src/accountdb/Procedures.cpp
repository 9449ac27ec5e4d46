/*
 * Binds seven procedure names to C++ functions in the process-wide registry, where a call by name
 * can find its handler.
 */
#include "accountdb/Procedures.h"

#include "accountdb/BackUpSchedule.h"
#include "accountdb/CreateNewAccount.h"
#include "accountdb/InsertUserLog.h"
#include "accountdb/MoveShareClient.h"
#include "accountdb/StockProcedures.h"

#include "platform/db/ProcedureRegistry.h"

namespace tvx::accountdb {

void registerProcedures()
{
    db::ProcedureRegistry &registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("P_InsertUserLog"), &insertUserLog);
    registry.add(QStringLiteral("P_InOutCurrStock"), &inOutCurrStock);
    registry.add(QStringLiteral("P_InOutCurrStockCS"), &inOutCurrStockCS);
    registry.add(QStringLiteral("P_UpdateCostPrice"), &updateCostPrice);
    // This key goes without the P_ prefix that the other six carry; the string is the lookup key,
    // so it stays exactly as written.
    registry.add(QStringLiteral("CreateNewAccount"), &createNewAccount);
    registry.add(QStringLiteral("P_BackUp"), &backUp);
    registry.add(QStringLiteral("P_MoveShareClient"), &moveShareClient);
}

} // namespace tvx::accountdb
