#include "backoffice/masterdata/rules/Amounts.h"

#include <cmath>

namespace tvx::masterdata {

namespace {

constexpr double Scale = 10000.0;
// Amounts typed with four decimals land a little below or above their exact value once
// scaled; the nudge makes a typed half round away from zero.
constexpr double Nudge = 1e-7;

} // namespace

double RoundAmount(double value)
{
    const double scaled = value * Scale;
    return std::round(scaled + std::copysign(Nudge, scaled)) / Scale;
}

bool IsZeroAmount(double value)
{
    return RoundAmount(value) == 0.0;
}

} // namespace tvx::masterdata
