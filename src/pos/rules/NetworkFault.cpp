/*
 * Tests the central connection step by step after a failed statement: the mode, whether the
 * connection still answers, one reopen, then the fall back to the local file. Each step returns
 * once it settles the outcome, so the cashier is told only after the reopen has failed.
 */
#include "pos/rules/NetworkFault.h"

#include "pos/rules/PosLog.h"
#include "shared/routines/ServerLogin.h"

namespace tvx::pos {

FaultOutcome HandleNetworkFault(PosConnections &stores, frame::MessagePresenter &messages, PosLog &log,
                                int timeoutSeconds)
{
    // The pointer test also guards the dereference in the next check.
    if (!stores.linked() || !stores.central())
        return FaultOutcome::OffNetAlready;
    if (frame::IsConnectionAlive(*stores.central()))
        return FaultOutcome::StillAnswering;
    if (stores.reopenCentral(timeoutSeconds)) {
        ignoreResult(log.write(PosLog::Kind::ModeSwitch, QStringLiteral("The central book answered again after a reconnect.")),
                     "a log that cannot be written must not stop the sale");
        return FaultOutcome::Reconnected;
    }
    const QString text = QStringLiteral("Network fault! The system will switch to [off-net sale] automatically!");
    messages.show({QStringLiteral("Hint"), text, frame::MessageIcon::Information});
    stores.goOffNet();
    ignoreResult(log.write(PosLog::Kind::ModeSwitch, text), "a log that cannot be written must not stop the sale");
    return FaultOutcome::WentOffNet;
}

} // namespace tvx::pos
