/*
 * Opens a connection, runs the balance on it and condenses the outcome, good or bad, into one log
 * entry for the current user. A failed balance therefore still returns success once its entry is
 * written.
 */
#include "backoffice/trade/rules/daybalance/UnattendedDayBalance.h"

#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/trade/rules/daybalance/DayBalance.h"
#include "platform/db/Connection.h"

namespace tvx::trade {

Status RunUnattendedDayBalance(const db::ConnectionParams &book, const frame::LoginContext &login)
{
    db::Connection connection(book);
    // Without a connection the log can't be written either, so this error goes to the caller.
    if (Status opened = connection.open(); !opened)
        return Status::failure(DayBalanceFailedText(opened.error()));
    const auto outcome = RunDayBalance(connection, login);
    if (outcome && outcome->posBills == 0)
        return {};
    const QString entry = outcome ? QStringLiteral("POS daily balance: %1 POS bills balanced into %2 sales bills")
                                        .arg(outcome->posBills)
                                        .arg(outcome->documents.size())
                                  : DayBalanceFailedText(outcome.error());
    return frame::WriteUserLog(connection, login.CurrentUserName, entry);
}

} // namespace tvx::trade
