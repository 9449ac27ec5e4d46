#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frontdesk {

// A top-up as loaded into its editor and as saved.
struct CardTopUp {
    QString cardsCode;
    double amount = 0;
};

// Keeps the cards' balances with a top-up that was `loaded` (nothing for a new one) and is
// saved as `saved`: the card gets the difference; a top-up moved to another card takes its
// old amount back from the old card and gives the whole amount to the new one. Runs inside
// the transaction that writes the top-up.
Status ApplyCardTopUp(db::Connection &connection, const CardTopUp &loaded, const CardTopUp &saved);

} // namespace tvx::frontdesk
