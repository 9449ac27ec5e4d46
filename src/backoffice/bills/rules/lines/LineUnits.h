#pragma once

#include "platform/db/Result.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace tvx::db {
class Connection;
}

namespace tvx::bills {

class LineArithmetic;

// The units a goods defines and the reference prices of its small and big unit.
struct GoodsUnits {
    QString baseUnit;
    QString smallUnit;
    QString bigUnit;
    double smallUnitQty = 0;   // small units per base unit
    double bigUnitQty = 0;     // base units per big unit
    double smallBuyPrice = 0;  // SUBRefPrice
    double smallSalePrice = 0; // SUSRefPrice
    double bigBuyPrice = 0;    // BUBRefPrice
    double bigSalePrice = 0;   // BUSRefPrice
};

// None when there is no such goods (a blank line).
Result<std::optional<GoodsUnits>> ReadGoodsUnits(db::Connection &connection, const QString &goodsNo);

// The unit names the operator may choose from: base, small, big, the empty ones left out.
QStringList UnitChoices(const GoodsUnits &units);

// After the line's Unit was set to one of the goods' units: unit rate, unit price (the
// unit's reference price in purchase and sales windows, else the line's base price) and unit
// quantity. The unit price runs the line's arithmetic, so Price follows. A small unit worth 0
// base units is refused before anything is written.
Status ApplyLineUnit(LineArithmetic &arithmetic, const GoodsUnits &units);

// Asks for a unit among the choices; none when the operator chose nothing.
using UnitChooser = std::function<std::optional<QString>(const QStringList &choices)>;

// The change handler of Unit: the goods' units are offered, the chosen one applied. When the
// operator chooses nothing, or the unit is refused, Unit gets `previousUnit` back and a refusal
// is the failure. Nothing happens on a line without goods.
Status ChangeLineUnit(LineArithmetic &arithmetic, db::Connection &connection, const UnitChooser &choose,
                      const QVariant &previousUnit);

} // namespace tvx::bills
