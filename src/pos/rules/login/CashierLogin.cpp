/*
 * Checks a cashier's login against the stored password and slows down repeated wrong tries.
 * TryCashierLogin asks the throttle first, then has CheckCashierLogin read the cashier's row, and
 * reports the outcome back to the throttle. The throttle's state lives in the caller's object, so
 * the same one must be passed to each try for the count to build up. A password still stored plain
 * is turned into its hash on the way through a successful check.
 */
#include "pos/rules/login/CashierLogin.h"

#include "platform/db/Connection.h"
#include "pos/rules/PosConnections.h"
#include "pos/rules/PosLog.h"
#include "shared/routines/PasswordHash.h"

#include <algorithm>

namespace tvx::pos {

namespace {

// The plain value is replaced only where it is still the stored one, so a password changed
// meanwhile on the other store is not overwritten.
Status storeHash(db::Connection &store, const QString &cashierNo, const QString &plain, const QString &hash)
{
    db::Transaction transaction(store);
    if (!transaction.started())
        return transaction.beginStatus();
    // No matching row is not an error: the password there has been changed or hashed already, or
    // the cashier is not in this store.
    const auto changed = store.execute(
        QStringLiteral("UPDATE QTCashier SET Password = :Hash WHERE CashierNo = :CashierNo AND Password = :Plain"),
        {{QStringLiteral("Hash"), hash}, {QStringLiteral("CashierNo"), cashierNo}, {QStringLiteral("Plain"), plain}});
    if (!changed)
        return Status::failure(changed.error());
    return transaction.commit();
}

// Hashes once, so both stores receive the same hash. The central book goes first, and a failure
// there returns before the local file is touched.
Status replacePlainPassword(PosConnections &stores, const QString &cashierNo, const QString &plain)
{
    const auto hash = frame::HashPassword(plain);
    if (!hash)
        return Status::failure(hash.error());
    if (db::Connection *central = stores.central(); central && central->isOpen())
        if (Status st = storeHash(*central, cashierNo, plain, *hash); !st)
            return st;
    return storeHash(stores.local(), cashierNo, plain, *hash);
}

} // namespace

Result<std::optional<PosCashier>> CheckCashierLogin(PosConnections &stores, const QString &shopNo,
                                                    const QString &code, const QString &password)
{
    using R = Result<std::optional<PosCashier>>;
    // The code is looked up within the shop, so a cashier of another shop gets the same empty
    // answer as an unknown code.
    const auto rows = stores.work().query(
        QStringLiteral("SELECT CashierNo, CashierCode, CashierName, Password FROM QTCashier "
                       "WHERE ShopNo = :ShopNo AND CashierCode = :CashierCode"),
        {{QStringLiteral("ShopNo"), shopNo}, {QStringLiteral("CashierCode"), code}});
    if (!rows)
        return R::failure(rows.error());
    if (rows->isEmpty())
        return std::optional<PosCashier>();
    const QString stored = rows->value(0, QStringLiteral("Password")).toString();
    const frame::PasswordCheck check = frame::CheckStoredPassword(stored, password);
    if (check == frame::PasswordCheck::Wrong)
        return std::optional<PosCashier>();
    PosCashier cashier{rows->value(0, QStringLiteral("CashierNo")).toString(),
                       rows->value(0, QStringLiteral("CashierCode")).toString(),
                       rows->value(0, QStringLiteral("CashierName")).toString()};
    // The stored text is passed on because the update compares against it. If the replacement
    // fails, the login fails too, even though the password was right.
    if (check == frame::PasswordCheck::RightButStoredPlain)
        if (Status st = replacePlainPassword(stores, cashier.cashierNo, stored); !st)
            return R::failure(st.error());
    return std::optional<PosCashier>(cashier);
}

LoginThrottle::LoginThrottle(Clock now) : m_now(std::move(now)) {}

std::chrono::milliseconds LoginThrottle::waitBeforeTry() const
{
    // No time is set until the third refusal in a row, nor after an accepted login.
    if (!m_nextTry.isValid())
        return std::chrono::milliseconds(0);
    // Once the set time has passed the difference is negative, and the maximum turns it into zero.
    return std::chrono::milliseconds(std::max<qint64>(0, m_now().msecsTo(m_nextTry)));
}

void LoginThrottle::refused()
{
    ++m_refusedInARow;
    if (m_refusedInARow < FreeTries)
        return;
    // The third refusal gives 0 doublings and 2 s, the fourth 4 s, the fifth 8 s, the sixth 16 s;
    // the seventh would give 32 s and is cut to 30 s. The limit of 8 keeps the shift small however
    // long the row of refusals grows.
    const int doublings = std::min(m_refusedInARow - FreeTries, 8);
    const auto wait = std::min(FirstWait * (1 << doublings), LongestWait);
    m_nextTry = m_now().addMSecs(wait.count());
}

void LoginThrottle::accepted()
{
    m_refusedInARow = 0;
    m_nextTry = QDateTime();
}

QString LoginWaitText(std::chrono::milliseconds wait)
{
    // Rounded up, so a wait of 1 ms reads as 1 second and 2001 ms as 3, never as 0 while a wait
    // remains.
    const qint64 seconds = (wait.count() + 999) / 1000;
    return QStringLiteral("Too many wrong logins: please try again in %1 seconds.").arg(seconds);
}

Result<LoginAttempt> TryCashierLogin(PosConnections &stores, LoginThrottle &throttle, PosLog &log,
                                     const QString &shopNo, const QString &code, const QString &password)
{
    // A try made too early is neither checked nor counted, so it does not lengthen the wait.
    if (const auto wait = throttle.waitBeforeTry(); wait.count() > 0)
        return LoginAttempt{std::nullopt, LoginWaitText(wait)};
    const auto checked = CheckCashierLogin(stores, shopNo, code, password);
    // A store that could not be read or written says nothing about the password, so the throttle
    // is left as it was.
    if (!checked)
        return Result<LoginAttempt>::failure(checked.error());
    if (*checked) {
        throttle.accepted();
        return LoginAttempt{*checked, {}};
    }
    throttle.refused();
    ignoreResult(log.write(PosLog::Kind::RefusedLogin, QStringLiteral("cashier code \"%1\", shop %2").arg(code, shopNo)),
                 "a log that cannot be written must not stop the login");
    return LoginAttempt{std::nullopt, QString::fromLatin1(LoginRefusedText)};
}

} // namespace tvx::pos
