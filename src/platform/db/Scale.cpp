#include "platform/db/Scale.h"

#include <cmath>

namespace tvx::db {

namespace {
// A typed half ("2.00005") lands a hair below or above its exact value once scaled; the nudge
// makes it round away from zero as typed.
constexpr double Nudge = 1e-7;
}

double roundToScale(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    return std::round(scaled + std::copysign(Nudge, scaled)) / scale;
}

bool equalAtScale(double a, double b, int decimals)
{
    return roundToScale(a, decimals) == roundToScale(b, decimals);
}

} // namespace tvx::db
