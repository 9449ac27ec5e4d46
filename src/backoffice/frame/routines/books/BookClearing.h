#pragma once

#include "backoffice/frame/routines/books/BookBackup.h"
#include "backoffice/frame/routines/desk/OperationLog.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

inline constexpr const char *OnlySystemAdminClearsText = "Only the system administrator can use the function!";

// What the clearing of a book keeps. The beginning data are kept only with the basic data.
struct ClearingOptions {
    bool SaveBasicData = false;      // parties, goods, lists (XTTables.TType 1)
    bool SaveBeginningData = false;  // opening balances and the audited opening stock
    bool SaveOperatorData = false;   // JBUser and XTOPRight
};

// Empties the open book (`book`) so that it can start again, all in one transaction: every
// table of the catalogue XTTables level by level from 8 down to -3, except those marked
// SysDefault and those the options keep. Kept basic data lose their running totals (and,
// without the beginning data, their opening balances and opening-stock bills); with the
// beginning data the balances come back from the opening balances and the stock from the
// audited opening-stock bills. Without the basic data the book gets its default rows again
// (settlement accounts, income and payout, no colour and no size, the customer-relations code
// tables copied from `defaultsFile`, the template book, and the organisation record with its
// code in the book's registry row); without the operators the default administrator, who has
// no password until his first login sets one. The bill counters restart in every case. Only a
// system administrator (login.CurrentUserCode) may clear; the clearing is written to the
// operation log once it is done (Logged::log). On a failure nothing has changed.
Result<Logged> ClearAccountBook(db::Connection &book, db::Connection &registry, LoginContext &login,
                                const ClearingOptions &options, const QString &defaultsFile,
                                const ProgressStep &progress = {});

} // namespace tvx::frame
