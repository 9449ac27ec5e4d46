#pragma once

#include "platform/db/ConnectionParams.h"
#include "platform/db/Result.h"

namespace tvx::frame {
struct LoginContext;
}

namespace tvx::trade {

// The daily balance without an operator (the clock of the main window, the data processing
// of a copied book): it runs on a connection of its own to the book, so that no open window
// is inside its transaction, and writes its outcome to the operation log instead of showing
// it. Nothing waiting leaves no entry. The result fails only when the outcome could not be
// logged.
Status RunUnattendedDayBalance(const db::ConnectionParams &book, const frame::LoginContext &login);

} // namespace tvx::trade
