#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"
#include "pos/rules/PosSettings.h"

#include <QString>

#include <optional>

namespace tvx::db {
class Connection;
}

namespace tvx::pos {

class PosConnections;

// A terminal serves one shop and a shop one terminal (its bill numbers carry the shop's code
// and the terminal's own counter). The first linked-net start of an unbound terminal binds it
// to a free shop of the central book (QTShop.IsRegist 1) and writes the shop and its
// warehouse into [SysSet]; nothing in the point of sale frees a shop again.

inline constexpr const char *ChooseShopText = "Please choose shop!";
inline constexpr const char *ShopTakenText =
    "Another terminal has just chosen this shop. Please choose a shop again from the renewed list.";

// Bound when [SysSet] names a shop and a warehouse; in linked-net mode the shop must also
// still be in the central book.
Result<bool> IsShopBound(PosConnections &stores, const ShiftSettings &settings);

// The shops no terminal has taken yet (ShopNo, ShopName), in the order of their codes.
Result<db::DataSet> FreeShops(db::Connection &central);

struct ShopChoice {
    QString shopNo;
    QString storeNo;
    QString shopCode;
    QString shopName;
    QString storeName;  // empty when the warehouse is missing from JBStore
};
Result<std::optional<ShopChoice>> ReadShopChoice(db::Connection &central, const QString &shopNo);

// The question before the binding.
QString ConfirmShopText(const ShopChoice &shop);

// Takes the shop only while it is still free, then writes [SysSet]; when the settings file
// cannot be written the shop stays free. False when another terminal took it first.
Result<bool> BindShop(db::Connection &central, const QString &iniFile, const ShopChoice &shop);

} // namespace tvx::pos
