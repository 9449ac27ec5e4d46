#pragma once

#include "backoffice/trade/rules/daybalance/DayBalanceDocuments.h"
#include "platform/db/Result.h"

#include <QList>

#include <functional>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {
struct LoginContext;
}

namespace tvx::trade {

// What a daily balance did; no POS bill taken means nothing was waiting.
struct DayBalanceOutcome {
    int posBills = 0;
    QList<BalanceDocuments> documents;
};

// Percentages of the work done, for a progress bar.
using DayBalanceProgress = std::function<void(int percent)>;

// The POS daily balance: every POS bill not balanced yet becomes part of audited sales and
// sales-return bills with their receipts, per day, warehouse and shopping guide, and is
// flagged balanced. Everything, the taking of the bills included, is one transaction on
// `connection`: a failed run changes nothing, and a run started meanwhile elsewhere cannot
// take the same bill (it waits for this one and then finds the bills balanced). Negative
// stock is refused unless the book's MinusStorage allows it; bills are audited in the name
// of CurrentUserName.
Result<DayBalanceOutcome> RunDayBalance(db::Connection &connection, const frame::LoginContext &login,
                                        const DayBalanceProgress &progress = {});

inline QString NothingToBalanceText() { return QStringLiteral("No pos bill for doing Daily-balance!"); }
inline QString DayBalanceDoneText() { return QStringLiteral("Daily balance succeeds!"); }
inline QString DayBalanceFailedText(const QString &reason)
{
    return QStringLiteral("Daily balance failed! Reason:") + reason;
}

} // namespace tvx::trade
