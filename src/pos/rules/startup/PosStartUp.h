#pragma once

#include "pos/rules/PosConnections.h"
#include "pos/rules/session/PosState.h"
#include "shared/routines/MessageBoxes.h"

#include <QString>

#include <memory>
#include <optional>

namespace tvx::pos {

class PosLog;

enum class WorkModeChoice { None = 0, LinkedNet = 1, OffNet = 2 };

// The dialogs start-up shows, so that the road can run without windows.
class StartUpDialogs {
public:
    virtual ~StartUpDialogs() = default;
    virtual WorkModeChoice chooseWorkMode() = 0;
    // Shown while the central book is being reached, which can take the connection's time-out.
    virtual void showConnecting(bool shown) = 0;
    // The server settings page; true once [ConnectSet] was written after a good test.
    virtual bool askServerSettings(const QString &iniFile) = 0;
    // "Choose Shop"; true once the terminal was bound.
    virtual bool chooseShop(db::Connection &central, const QString &iniFile) = 0;
    // The cashier login of the bound shop; nothing when cancelled.
    virtual std::optional<PosCashier> logIn(PosConnections &stores, const PosState &state) = 0;
};

// The files and servers of a terminal.
struct StartUpPlaces {
    QString iniFile;
    QString localFile;
    frame::HostedServerSettings hosted;
    QString dataRoot;
    QString registryCatalog = db::registryCatalog;
};

struct StartedPos {
    std::unique_ptr<PosConnections> stores;
    PosState state;
};

inline constexpr const char *OffNetQuestionText =
    "Can not connect with the server! You can use the [off-net sale] mode only now, \r\n"
    " Do you want use the [off-net sale ] mode? ";
inline constexpr const char *UnboundOffNetText =
    "Can not connect with the server,unable to choose the shop! \r Please choose the Linked-Net Sale mode to choose shop.";
inline constexpr const char *DateDiffersText = "This pos machine's date  is not consistent with the server  date,Please correct it!";
inline constexpr const char *DemoDataText =
    "What you are using now is Demo Data, pls enter proscemiun   main  interface and,\r\n"
    "press Ctrl+Alt+Shift+C to delete data when you want to use it formally.";

// The start-up road of the terminal: work mode, central book (or off-net on the cashier's
// word), local file, shop binding, the date check, the shop's settings, the login and, in
// linked-net mode, the options of the central book. Every step that fails has told the
// cashier why (and the log); then nothing comes back and the program ends. Esc in the
// work-mode dialog ends it silently.
//
// Demo mode needs both a demo book (its database name begins with "Demo") and [SysSet]
// DemoMode "1": the name alone never skips the login.
std::optional<StartedPos> RunStartUp(const StartUpPlaces &places, StartUpDialogs &dialogs,
                                     frame::MessagePresenter &messages, PosLog &log);

// The demo cashier logged in without a dialog.
PosCashier DemoCashier();

} // namespace tvx::pos
