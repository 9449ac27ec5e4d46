#pragma once

#include <QString>

namespace tvx::posting {

// The texts of a posting refused because it would leave less than nothing in stock. The
// account option "allow minus stock" turns the refusal off.

// A whole bill posted by the stock procedure.
QString billStockRefusal(const QString &goodsName);
// A line posted line by line, with the stock the goods has in the warehouse.
QString lineStockRefusal(const QString &goodsName, double stockQuantity);
// One colour/size row of a line posted line by line.
QString colorSizeStockRefusal(const QString &goodsName);

} // namespace tvx::posting
