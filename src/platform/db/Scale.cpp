#include "platform/db/Scale.h"

#include <cmath>
#include <iterator>

namespace tvx::db {

namespace {
// A typed half ("2.00005") lands a hair below or above its exact value once scaled; the nudge
// makes it round away from zero as typed.
constexpr double Nudge = 1e-7;
}

double roundToScale(double value, int decimals)
{
    // Every computed line value passes here; the usual scales need no pow().
    static constexpr double Powers[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double scale = decimals >= 0 && decimals < int(std::size(Powers)) ? Powers[decimals] : std::pow(10.0, decimals);
    const double scaled = value * scale;
    return std::round(scaled + std::copysign(Nudge, scaled)) / scale;
}

bool equalAtScale(double a, double b, int decimals)
{
    return roundToScale(a, decimals) == roundToScale(b, decimals);
}

} // namespace tvx::db
