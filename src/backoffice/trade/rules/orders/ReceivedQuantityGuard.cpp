/*
 * Compares the current line's received and ordered quantities at the stored scale.
 */
#include "backoffice/trade/rules/orders/ReceivedQuantityGuard.h"

#include "platform/db/Scale.h"

namespace tvx::trade {

std::optional<double> ReceivedFloor(const db::DataSet &lines)
{
    if (lines.currentRow() < 0 || !lines.hasField(QStringLiteral("InStoreQty")))
        return std::nullopt;
    const double received = db::roundToScale(lines.value(QStringLiteral("InStoreQty")).toDouble(), db::QuantityScale);
    const double ordered = db::roundToScale(lines.value(QStringLiteral("Quantity")).toDouble(), db::QuantityScale);
    // With 5 received, ordering 3 gives back 5, while ordering 5 or more gives nothing.
    if (received > ordered)
        return received;
    return std::nullopt;
}

} // namespace tvx::trade
