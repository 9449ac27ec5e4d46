#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::pos {

// The rights a cashier may hold (QTCashierRight.RightID), granted in the back office.
enum class CashierRight {
    TakeOverShift = 1,
    HandOverShift = 2,
    OpenSaleScreen = 3,
    BillList = 4,
    ChangeOwnPassword = 5,
    ParametersDialog = 6,
    GoodsLists = 7,
    Discount = 8,
    ChangePrice = 9,
    Returns = 10,
    Presents = 11,
    AddCardPoints = 12,
    TakeCash = 13,
    CardList = 14,
    DecimalDeduction = 15,
    TopUpCard = 16,
    ChangeCardPassword = 17,
    CurrentStock = 18,
};

inline constexpr const char *NotAuthorizedText = "You are not authorized to use this operation!";

// Whether the cashier holds the right, on the work mode's store.
Result<bool> CheckCashierRight(db::Connection &work, const QString &cashierNo, CashierRight right);

} // namespace tvx::pos
