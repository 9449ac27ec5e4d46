#pragma once

#include "pos/rules/PosConnections.h"
#include "shared/routines/MessageBoxes.h"

namespace tvx::pos {

class PosLog;

// The time-out of the one reconnect after the central book stopped answering.
constexpr int ReconnectTimeoutSeconds = 15;

enum class FaultOutcome {
    OffNetAlready,  // nothing to do
    StillAnswering, // the error was not the network's
    Reconnected,
    WentOffNet,     // the cashier was told; the sale goes on on the local file
};

// What the sale screen runs when a statement failed in linked-net mode: when the central
// book no longer answers it is reopened once; when that fails too the cashier is told
// "Network fault! The system will switch to [off-net sale] automatically!" and the work
// goes on off-net. No further retry: going back is the cashier's choice.
FaultOutcome HandleNetworkFault(PosConnections &stores, frame::MessagePresenter &messages, PosLog &log,
                                int timeoutSeconds = ReconnectTimeoutSeconds);

} // namespace tvx::pos
