#pragma once

namespace tvx::posting {

// Registers the stock postings of audited bills with the account book's procedures:
// P_UpdateCKStock, P_UpdateJXOrderFinishi, P_UpdateJXOrderCS, P_UpdateManuFinishi,
// P_UpdateCKLose, P_CreateNoCheckGoods (all on the caller's transaction) and P_CheckAll
// (its own: the totals it writes stay when the audit that follows fails).
void registerStockPostings();

} // namespace tvx::posting
