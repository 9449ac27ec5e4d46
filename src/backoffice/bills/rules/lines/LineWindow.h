#pragma once

#include <QString>

namespace tvx::bills {

// What the line rules need to know of the window the lines belong to: purchase windows
// propose purchase prices and units' purchase prices, sales windows the sales ones, the
// transfer the sales reference price; the purchase order warns above the highest price and
// the stocktaking window keeps typed unit quantities in RealQuantity.
enum class LineWindow { Purchase, Sales, Transfer, Other };

LineWindow LineWindowOf(const QString &moduleNo);
bool WarnsAboveMaxBuyPrice(const QString &moduleNo);
bool CountsRealQuantity(const QString &moduleNo);

} // namespace tvx::bills
