/*
 * Answers whether a cashier holds a right by looking for its row in QTCashierRight: the row's
 * presence is the grant.
 */
#include "pos/rules/login/CashierRights.h"

#include "platform/db/Connection.h"

namespace tvx::pos {

Result<bool> CheckCashierRight(db::Connection &work, const QString &cashierNo, CashierRight right)
{
    const auto found = work.scalar(
        QStringLiteral("SELECT 1 FROM QTCashierRight WHERE CashierNo = :CashierNo AND RightID = :RightID LIMIT 1"),
        {{QStringLiteral("CashierNo"), cashierNo}, {QStringLiteral("RightID"), static_cast<int>(right)}});
    if (!found)
        return Result<bool>::failure(found.error());
    // The query selects the constant 1, so a null value can only mean that no row matched.
    return !found->isNull();
}

} // namespace tvx::pos
