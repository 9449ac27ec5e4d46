/*
 * Adds the expense and income bill window classes to the one module registry that instance()
 * returns, when registerBillWindows is called.
 */
#include "backoffice/bills/forms/BillWindows.h"

#include "backoffice/bills/forms/finance/TfrmCWExpense.h"
#include "backoffice/bills/forms/finance/TfrmCWIncome.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"

namespace tvx::bills {

void registerBillWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmCWExpense>();
    registry.add<TfrmCWIncome>();
}

} // namespace tvx::bills
