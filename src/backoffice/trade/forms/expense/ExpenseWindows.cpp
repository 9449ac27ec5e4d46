/*
 * Adds the purchase and sales expense windows to the module registry, which has to happen before
 * they can be opened through it.
 */
#include "backoffice/trade/forms/expense/ExpenseWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/trade/forms/expense/TfrmJHExpense.h"
#include "backoffice/trade/forms/expense/TfrmXSExpense.h"

namespace tvx::trade {

void registerExpenseWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmJHExpense>();
    registry.add<TfrmXSExpense>();
}

} // namespace tvx::trade
