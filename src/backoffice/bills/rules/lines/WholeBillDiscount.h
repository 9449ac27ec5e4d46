#pragma once

#include "platform/db/Result.h"

#include <QString>

#include <optional>

namespace tvx::db {
class DataSet;
}

namespace tvx::bills {

inline const char *const WholeBillDiscountTitle = "整单打折";
inline const char *const WholeBillDiscountPrompt = "请输入折扣(%)";
inline const char *const NotANumberText = "请输入数值！";

// The discount typed into the whole-bill discount box: none for an empty answer (the last
// discount stays), a failure with NotANumberText for anything but a plain number.
Result<std::optional<double>> ParseWholeBillDiscount(const QString &text);

// Writes the discount into every line from the first up to the first line without goods, so
// each line's arithmetic runs for it; the lines after a blank line keep theirs.
Status ApplyWholeBillDiscount(db::DataSet &lines, double discount);

} // namespace tvx::bills
