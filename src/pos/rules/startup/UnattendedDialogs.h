#pragma once

#include "pos/rules/login/CashierLogin.h"
#include "pos/rules/startup/PosStartUp.h"

#include <optional>

namespace tvx::pos {

// Start-up without a cashier at the screen (start-up measurements, scripted terminals): the
// work mode from TOVEX_POS_WORKMODE ("1" linked-net, "2" off-net) and the login from
// TOVEX_AUTOLOGIN_USER (the cashier code) and TOVEX_AUTOLOGIN_PASSWORD. The variables are
// taken out of the environment, so no child process inherits the password. The terminal must
// have been set up: the server page and the shop dialog are not answered.
class UnattendedDialogs : public StartUpDialogs {
public:
    // Nothing when TOVEX_AUTOLOGIN_USER is not set.
    static std::optional<UnattendedDialogs> takeFromEnvironment(LoginThrottle &throttle, PosLog &log);

    WorkModeChoice chooseWorkMode() override { return m_choice; }
    // Nobody looks at the screen.
    void showConnecting(bool) override {}
    bool askServerSettings(const QString &) override { return false; }
    bool chooseShop(db::Connection &, const QString &) override { return false; }
    std::optional<PosCashier> logIn(PosConnections &stores, const PosState &state) override;

private:
    UnattendedDialogs(LoginThrottle &throttle, PosLog &log) : m_throttle(&throttle), m_log(&log) {}

    LoginThrottle *m_throttle;
    PosLog *m_log;
    WorkModeChoice m_choice = WorkModeChoice::None;
    QString m_code;
    QString m_password;
};

} // namespace tvx::pos
