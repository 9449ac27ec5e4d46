#pragma once

#include "platform/db/Result.h"
#include "pos/rules/session/PosState.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace tvx::pos {

class PosConnections;
class PosLog;

inline constexpr const char *LoginRefusedText =
    "The Carshier code or Cashier password imported  is wrong,or the cashier is not in this shop!";

// Checks a cashier of the bound shop on the work mode's store: the code and the shop must
// match a QTCashier row and the password its stored hash. A password still kept as typed is
// accepted once and replaced by its hash on the central book (when open) and the local file
// in one transaction each. Nothing when refused; a failure when a store could not be read or
// written.
Result<std::optional<PosCashier>> CheckCashierLogin(PosConnections &stores, const QString &shopNo,
                                                    const QString &code, const QString &password);

// Slows a guesser down: after three refused logins in a row each further try must wait,
// 2 s after the third refusal and twice as long after each one more, up to 30 s. A login
// that is accepted starts the count again. The clock is the caller's, so a test moves it.
class LoginThrottle {
public:
    using Clock = std::function<QDateTime()>;
    explicit LoginThrottle(Clock now = &QDateTime::currentDateTimeUtc);

    // How long the next try must still wait; zero when it may go ahead.
    std::chrono::milliseconds waitBeforeTry() const;
    void refused();
    void accepted();

    static constexpr int FreeTries = 3;
    static constexpr std::chrono::milliseconds FirstWait{2000};
    static constexpr std::chrono::milliseconds LongestWait{30000};

private:
    Clock m_now;
    int m_refusedInARow = 0;
    QDateTime m_nextTry;
};

// The text of the hint while the throttle holds the next try back.
QString LoginWaitText(std::chrono::milliseconds wait);

// One try of the login dialog: held back by the throttle, checked, and a refusal logged
// (the code, never the password). The cashier on success; the text to show otherwise.
struct LoginAttempt {
    std::optional<PosCashier> cashier;
    QString refusal;
};
Result<LoginAttempt> TryCashierLogin(PosConnections &stores, LoginThrottle &throttle, PosLog &log,
                                     const QString &shopNo, const QString &code, const QString &password);

} // namespace tvx::pos
