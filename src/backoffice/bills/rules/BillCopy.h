#pragma once

#include "platform/db/Result.h"

namespace tvx::bills {

class BillDocument;

// Turns the shown bill into a new, unsaved and unaudited bill with the same lines: a preview
// number, today's server date and the operator come afresh; stamps, red flags, the finish
// flag, links to other bills, paid amounts and executed quantities are cleared. Colour/size
// rows are not copied. Everything stays in memory.
Status CopyIntoNewBill(BillDocument &bill);

} // namespace tvx::bills
