/*
 * Registers the daily-balance window and installs two callbacks for the unattended balance, one
 * for the timer and one for a book handed in. Both pass on connection parameters, not the
 * connection itself, and give the outcome to ShowLogFailure.
 */
#include "backoffice/trade/forms/daybalance/DayBalanceWindows.h"

#include "backoffice/frame/forms/base/LogFailureBox.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/routines/desk/AutoBalanceTimer.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/trade/forms/daybalance/TfrmQTDaySale_Total.h"
#include "backoffice/trade/rules/daybalance/UnattendedDayBalance.h"
#include "platform/db/Connection.h"

namespace tvx::trade {

void registerDayBalanceWindows()
{
    frame::ModuleRegistry::instance().add<TfrmQTDaySale_Total>();
    // Connection and login context are looked up when the timer fires, not at registration.
    frame::SetAutoDailyBalance([](const QTime &) {
        if (frame::DMFM().hasConnection())
            frame::ShowLogFailure(
                RunUnattendedDayBalance(frame::DMFM().PADOConnetion1().params(), frame::context()));
    });
    frame::SetCopiedBookDailyBalance([](db::Connection &book) {
        frame::ShowLogFailure(RunUnattendedDayBalance(book.params(), frame::context()));
    });
}

} // namespace tvx::trade
