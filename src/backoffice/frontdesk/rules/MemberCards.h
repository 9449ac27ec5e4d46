#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

namespace tvx::db {
class Connection;
}

namespace tvx::frontdesk {

// Texts the desk compares: the card types and the concession methods, stored as shown.
inline constexpr const char *CommonCard = "Common card";
inline constexpr const char *SavingCard = "Saving card";
inline constexpr const char *MemberPrice = "Consume at member price";
inline constexpr const char *UserDefineDiscount = "User-define discount";
inline constexpr const char *TotalConsumptionDiscount = "Total consumption discount";
QStringList CardTypes();
QStringList ConcessionMethods();

// What every save of a card writes besides the operator's entries: a null StopFlag becomes
// 0, and only the method "User-define discount" keeps a discount.
void PrepareCardForSave(db::DataSet &record);

// Moves the balance of the card(s) with that code by `delta` (a null balance counting as 0)
// and stamps them with the next DownLogNo of QTCards, so the desks take the new balance.
// Runs inside the caller's transaction, which writes the top-up.
Status UpdateCardBalance(db::Connection &connection, const QString &cardsCode, double delta);

} // namespace tvx::frontdesk
