#pragma once

namespace tvx::trade {

// Registers the POS daily-balance window and hands the frame the unattended daily balance
// of its clock and of the data processing.
void registerDayBalanceWindows();

} // namespace tvx::trade
