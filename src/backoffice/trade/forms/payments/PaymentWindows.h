#pragma once

namespace tvx::trade {

// Registers the supplier payment and customer receipt bill windows with the module registry.
void registerPaymentWindows();

} // namespace tvx::trade
