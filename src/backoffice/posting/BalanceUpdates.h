#pragma once

#include "backoffice/posting/TradeSide.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::posting {

// The money moves of an audit, red reversal or un-audit. Each is one relative update per
// amount (column := column + value at the database), so concurrent bills on the same party,
// account or paid bill add up. Add (or Positive) true applies the amount as given, false its
// negation; red bills carry negated amounts already and pass true. All run inside the
// caller's transaction and write nothing outside one; a key that matches no row is a failure
// naming it, so no amount is lost silently. Amounts are rounded to four decimals.

// NeedPay (advance 0) or AdvanceAmount (advance not 0) of the supplier.
Status UpdateSupplierBalance(db::Connection &connection, const QString &supplierNo, int advance, double amount,
                             bool add);
// NeedRecive (advance 0) or AdvanceAmount of the client.
Status UpdateClientBalance(db::Connection &connection, const QString &clientNo, int advance, double amount, bool add);
// The twins above by side.
Status UpdatePartyBalance(db::Connection &connection, TradeSide side, const QString &partyNo, int advance,
                          double amount, bool add);

// Amount (the balance) of the settlement account.
Status UpdateAccountAmount(db::Connection &connection, const QString &accSubjectNo, bool add, double amount);

// PayAmount and AdjustAmount of the stock bill grow by the signed values given.
Status AddCKJHCheckPaid(db::Connection &connection, const QString &billNo, double payAmount, double adjustAmount);
Status AddCKXSCheckPaid(db::Connection &connection, const QString &billNo, double payAmount, double adjustAmount);

// Per payment (or receipt) line, the bill it settles gets ±NowCollated on PayAmount and
// ±Adjust on AdjustAmount; TableType 1 names a stock bill, 2 an expense bill. The bills are
// updated in the order of their table and number, so two payments settling the same bills
// lock them in the same order and cannot deadlock.
Status PostJHPayLines(db::Connection &connection, const db::DataSet &payLines, bool add);
Status PostXSReceiveLines(db::Connection &connection, const db::DataSet &receiveLines, bool add);

// Replaces the paid amount of a stock or expense bill: PayAmount := ±amount, AdjustAmount := 0.
// Add false sets the negated amount; it does not restore what was there before.
Status SetBillPayAmount(db::Connection &connection, const QString &table, const QString &billNo, double amount,
                        bool add);

} // namespace tvx::posting
