#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

namespace tvx::bills {

inline constexpr const char *NonColorName = "Non-Color";
inline constexpr const char *NonSizeName = "Non-Size";

// A goods kept in neither colours nor sizes (CSOptions 0) holds its line's quantity in one
// colour/size row of colour and size "001". Run before the current line is posted: the row
// of the line takes its quantity (and its book and counted quantity on stocktaking lines), or is appended when the line has none yet. Lines without
// goods, lines of colour/size goods and lines without CSOptions are left alone.
Status KeepPlainGoodsCSRow(const db::DataSet &lines, db::DataSet &colorSizes);

} // namespace tvx::bills
