/*
 * Rounds amounts to the kept scale and tests for zero after rounding, so 0.00004 counts as zero.
 */
#include "backoffice/masterdata/rules/Amounts.h"

#include "platform/db/Scale.h"

namespace tvx::masterdata {

double RoundAmount(double value)
{
    return db::roundToScale(value, AmountDecimals);
}

bool IsZeroAmount(double value)
{
    return RoundAmount(value) == 0.0;
}

} // namespace tvx::masterdata
