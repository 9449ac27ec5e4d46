#include "pos/rules/startup/UnattendedDialogs.h"

#include <QtGlobal>

namespace tvx::pos {

namespace {

QString takeVariable(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    qunsetenv(name);
    return value;
}

} // namespace

std::optional<UnattendedDialogs> UnattendedDialogs::takeFromEnvironment(LoginThrottle &throttle, PosLog &log)
{
    UnattendedDialogs dialogs(throttle, log);
    const QString mode = takeVariable("TOVEX_POS_WORKMODE");
    dialogs.m_choice = mode == QLatin1String("1")   ? WorkModeChoice::LinkedNet
                       : mode == QLatin1String("2") ? WorkModeChoice::OffNet
                                                    : WorkModeChoice::None;
    dialogs.m_code = takeVariable("TOVEX_AUTOLOGIN_USER");
    dialogs.m_password = takeVariable("TOVEX_AUTOLOGIN_PASSWORD");
    if (dialogs.m_code.isEmpty())
        return std::nullopt;
    return dialogs;
}

std::optional<PosCashier> UnattendedDialogs::logIn(PosConnections &stores, const PosState &state)
{
    const auto attempt = TryCashierLogin(stores, *m_throttle, *m_log, state.shop.shopNo, m_code, m_password);
    return attempt ? attempt->cashier : std::nullopt;
}

} // namespace tvx::pos
