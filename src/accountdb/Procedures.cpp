#include "accountdb/Procedures.h"

#include "accountdb/InsertUserLog.h"

#include "platform/db/ProcedureRegistry.h"

namespace tvx::accountdb {

void registerProcedures()
{
    db::ProcedureRegistry::instance().add(QStringLiteral("P_InsertUserLog"), &insertUserLog);
}

} // namespace tvx::accountdb
