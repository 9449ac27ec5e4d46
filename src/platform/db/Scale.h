#pragma once

namespace tvx::db {

// Scales at which values are stored and compared.
inline constexpr int AmountScale = 4;
inline constexpr int PriceScale = 4;
inline constexpr int QuantityScale = 3;

// Rounds half away from zero to `decimals` places: the one rounding every stored value goes
// through.
double roundToScale(double value, int decimals);

// True when both values are the same once rounded to `decimals` places.
bool equalAtScale(double a, double b, int decimals);

} // namespace tvx::db
