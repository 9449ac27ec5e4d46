#pragma once

namespace tvx::crm {

// Makes the customer-relations windows and the import wizard openable from the main menu.
void registerCrmWindows();

} // namespace tvx::crm
