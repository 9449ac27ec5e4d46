#pragma once

#include "backoffice/posting/TradeSide.h"
#include "platform/db/Result.h"

namespace tvx::db {
class DataSet;
}

namespace tvx::trade {

// "Auto allot": spreads the header amount over the lines that name a bill, first to last.
// While some amount is left, a line whose open part (|NeedPayAmount| - |RealPayAmount|) is
// more than what is left takes the rest; otherwise it takes its whole open part, signed as
// NeedPayAmount - RealPayAmount, and the rest shrinks by that. Once nothing is left, the
// remaining lines get 0. Every comparison and value is at four decimals, so an amount that
// equals the open parts' sum is allotted exactly. Returns what is left unallotted; an amount
// of 0 is refused with the side's text and changes no line.
Result<double> AutoAllot(posting::TradeSide side, db::DataSet &lines, double amount);

} // namespace tvx::trade
