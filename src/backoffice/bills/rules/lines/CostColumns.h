#pragma once

#include "platform/db/Result.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace tvx::db {
class Connection;
class DataSet;
}
namespace tvx::frame {
struct LoginContext;
}

namespace tvx::bills {

// The cost columns of bill lines, which only operators with the right "CostPriceView" see.
// Every view of a bill goes through these: the grid and its export (the display format), the
// display modes and the matrix (MaskCostColumns on their data sets) and the print and export
// variables (CostValueText).
const QStringList &CostColumns();
// What an operator who may not see costs sees in place of a cost.
inline constexpr const char *MaskedCostText = "******";
bool IsCostColumn(const QString &field);

// Gives the cost columns the data set has the shown or the masked display format.
Status MaskCostColumns(db::Connection &connection, const frame::LoginContext &login, db::DataSet &dataSet);

// True when the logged-in operator may see cost prices.
Result<bool> MayViewCost(db::Connection &connection, const frame::LoginContext &login);

// A value as a print or export variable shows it: a cost column's value is "******" for an
// operator who may not see costs; every other value is its text.
QString CostValueText(const QString &field, const QVariant &value, bool mayViewCost);

} // namespace tvx::bills
