/*
 * Turns an edited top-up into one balance change, or two when the card was changed.
 */
#include "backoffice/frontdesk/rules/CardTopUps.h"

#include "backoffice/frontdesk/rules/MemberCards.h"

namespace tvx::frontdesk {

Status ApplyCardTopUp(db::Connection &connection, const CardTopUp &loaded, const CardTopUp &saved)
{
    // Card codes are compared without regard to case. Raising 50 to 80 on one card adds 30; a new
    // top-up has a loaded amount of 0 and adds everything.
    if (loaded.cardsCode.isEmpty() || loaded.cardsCode.compare(saved.cardsCode, Qt::CaseInsensitive) == 0)
        return UpdateCardBalance(connection, saved.cardsCode, saved.amount - loaded.amount);
    if (auto back = UpdateCardBalance(connection, loaded.cardsCode, -loaded.amount); !back)
        return back;
    return UpdateCardBalance(connection, saved.cardsCode, saved.amount);
}

} // namespace tvx::frontdesk
