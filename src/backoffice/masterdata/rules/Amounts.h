#pragma once

#include "platform/db/Scale.h"

namespace tvx::masterdata {

// Amounts are kept to four decimals, rounded half away from zero.
inline constexpr int AmountDecimals = db::AmountScale;

double RoundAmount(double value);

// True when the amount rounds to zero at the kept scale.
bool IsZeroAmount(double value);

} // namespace tvx::masterdata
