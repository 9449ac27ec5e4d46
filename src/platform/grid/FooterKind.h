#pragma once

namespace tvx::grid {

// What the footer cell under a column shows. Sums, counts and averages take the non-null
// values of the column over all rows of the data set.
enum class FooterKind { None, Text, Sum, Count, Average };

} // namespace tvx::grid
