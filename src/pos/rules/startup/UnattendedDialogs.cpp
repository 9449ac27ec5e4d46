/*
 * Answers the start-up dialogs from environment variables read once, before start-up runs; logIn
 * later uses the stored code and password.
 */
#include "pos/rules/startup/UnattendedDialogs.h"

#include "shared/routines/EnvironmentVariables.h"

namespace tvx::pos {

std::optional<UnattendedDialogs> UnattendedDialogs::takeFromEnvironment(LoginThrottle &throttle, PosLog &log)
{
    UnattendedDialogs dialogs(throttle, log);
    const QString mode = frame::TakeEnvironmentVariable("TOVEX_POS_WORKMODE");
    // An unset or different value gives None, which ends start-up silently.
    dialogs.m_choice = mode == QLatin1String("1")   ? WorkModeChoice::LinkedNet
                       : mode == QLatin1String("2") ? WorkModeChoice::OffNet
                                                    : WorkModeChoice::None;
    dialogs.m_code = frame::TakeEnvironmentVariable("TOVEX_AUTOLOGIN_USER");
    dialogs.m_password = frame::TakeEnvironmentVariable("TOVEX_AUTOLOGIN_PASSWORD");
    // Tested only after the password was taken, so that leaves the environment even without a
    // user.
    if (dialogs.m_code.isEmpty())
        return std::nullopt;
    return dialogs;
}

std::optional<PosCashier> UnattendedDialogs::logIn(PosConnections &stores, const PosState &state)
{
    const auto attempt = TryCashierLogin(stores, *m_throttle, *m_log, state.shop.shopNo, m_code, m_password);
    // A failed attempt and a refused login both come back as nothing; the reason is not passed on.
    return attempt ? attempt->cashier : std::nullopt;
}

} // namespace tvx::pos
