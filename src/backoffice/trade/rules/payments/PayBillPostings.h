#pragma once

#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/posting/TradeSide.h"
#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
class DataSet;
}

namespace tvx::trade {

using posting::TradeSide;

// What the audit of a payment (receipt) bill moves, by its PayType; the un-audit moves each
// back and the red copy, whose amounts are negated, moves each the audit's way:
//   1 the lines' bills are paid, the payable falls by Amount, the account pays Amount - TAdjustAmount;
//   2 the advance rises by Amount, the account pays Amount;
//   3 the lines' bills are paid, payable and advance fall by Amount;
//   4 payable and advance rise by Amount;
//   5 the payable falls by Amount, the account pays Amount.
// The account pays out on the purchase side and takes in on the sales side. The audit
// refuses lines whose bill is no longer open (reversed, red or un-audited meanwhile) or that
// allot more than the bill has open; the un-audit refuses a bill generated together with an
// audited stock bill settled at once.
bills::PostingHooks PayBillPostings(TradeSide side);

// The refusal of a payment line whose bill is not audited, is red or reversed, belongs to
// another party, or is missing; and of one whose bill is now settled beyond its amount (at
// four decimals, by absolute values, so return bills with negative amounts compare alike).
// Run after the lines were posted in the same transaction: their bills are locked then, so a
// payment of the same bill by another operator is counted, never missed.
Status CheckLinesStillOpen(const db::Connection &connection, TradeSide side, const QString &partyNo,
                           const db::DataSet &lines);

inline const char *const BillNotOpenText = "The bill《%1》can not be paid: it is not audited any more, it has "
                                           "been invalided or it belongs to another party!";
inline const char *const PaidBeyondOpenText = "The bill《%1》has only %2 open, less than this bill allots to it!";

} // namespace tvx::trade
