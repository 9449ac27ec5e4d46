#pragma once

namespace tvx::frontdesk {

// The front-desk windows the main menu opens, and the pick dialogs of shops, cashiers and
// member cards.
void registerFrontDeskWindows();

} // namespace tvx::frontdesk
