/*
 * Enters the supplier payment and customer receipt windows in the shared module registry, one add
 * per window type.
 */
#include "backoffice/trade/forms/payments/PaymentWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/trade/forms/payments/TfrmJHPay.h"
#include "backoffice/trade/forms/payments/TfrmXSPay.h"

namespace tvx::trade {

void registerPaymentWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmJHPay>();
    registry.add<TfrmXSPay>();
}

} // namespace tvx::trade
