/*
 * The take functions read a hand-over value and reset it in one step, so a second call gives the
 * empty default; context() builds its instance on first use.
 */
#include "backoffice/frame/routines/session/LoginContext.h"

#include <utility>

namespace tvx::frame {

QString LoginContext::takeOpenBillNo() { return std::exchange(OpenBillNo, {}); }

DrillDown LoginContext::takeDrillDown()
{
    return {std::exchange(DrillDownWhere, {}), std::exchange(DrillDownExplain, {})};
}

// Only two members are filled, so autoCode stays empty.
PickedType LoginContext::takePickedType()
{
    return {std::exchange(PickedTypeNo, {}), std::exchange(PickedTypeName, {})};
}

bool LoginContext::takeExpensePickIncome() { return std::exchange(ExpensePickIncome, false); }

LoginContext &context()
{
    static LoginContext instance;
    return instance;
}

} // namespace tvx::frame
