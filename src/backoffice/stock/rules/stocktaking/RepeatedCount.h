#pragma once

#include "platform/db/Result.h"

namespace tvx::bills {
class BillDocument;
}

namespace tvx::stock {

// A goods counted on a second line of the same bill: its counts go into one line.
enum class RepeatedCount {
    AddToEarlier,  // the earlier counts are added to the new line's, the earlier line goes
    Overwrite,     // the new line's counts stand, the earlier line goes
    Cancel,        // the new line goes
};

// The other line of the same goods as line `row`; -1 when there is none.
int EarlierLineOfGoods(const bills::BillDocument &bill, int row);

// Leaves one line of the goods of line `row` (whose earlier line is `earlier`), with one
// colour/size row per colour and size and, when adding, the summed counted quantities; the
// differences and cost amounts follow.
Status MergeRepeatedCount(bills::BillDocument &bill, int row, int earlier, RepeatedCount choice);

} // namespace tvx::stock
