/*
 * Runs a balance callback at clock times read from an ini file. A one-second QTimer calls tick,
 * which runs the callback for the configured times that passed since the previous look; start must
 * come first, as it sets the moment from which that is measured. Two process-wide slots, empty
 * until set, hold balance callbacks for other code to store and fetch.
 */
#include "backoffice/frame/routines/desk/AutoBalanceTimer.h"

#include "backoffice/frame/routines/books/BookTimers.h"
#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/IniFile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <utility>

namespace tvx::frame {

std::optional<QTime> ParseAutoTime(const QString &text)
{
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(QStringLiteral("(\\d{1,2}):(\\d{1,2}):(\\d{1,2})")));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return time.isValid() ? std::optional(time) : std::nullopt;
}

QList<QTime> ReadAutoBalanceTimes(const QString &iniFile)
{
    QList<QTime> times;
    for (const char *key : {"AutoTime", "AutoTime2", "AutoTime3", "AutoTime1"}) {
        const auto time = ParseAutoTime(ReadIniValue(iniFile, QStringLiteral("SysSet"), QString::fromLatin1(key)));
        if (time && !times.contains(*time))
            times.append(*time);
    }
    return times;
}

Status LogAutoBalanceNotBuilt(db::Connection &connection, const QString &userName, const QTime &at)
{
    return WriteUserLog(connection, userName,
                        QStringLiteral("Automatic POS daily balance of %1 not run: the daily balance is not built yet")
                            .arg(at.toString(QStringLiteral("HH:mm:ss"))));
}

namespace {
AutoBalanceTimer::Balance &dailyBalance()
{
    static AutoBalanceTimer::Balance balance;
    return balance;
}

CopiedBookBalance &copiedBookBalance()
{
    static CopiedBookBalance balance;
    return balance;
}
} // namespace

void SetAutoDailyBalance(AutoBalanceTimer::Balance balance) { dailyBalance() = std::move(balance); }

const AutoBalanceTimer::Balance &AutoDailyBalance() { return dailyBalance(); }

void SetCopiedBookDailyBalance(CopiedBookBalance balance) { copiedBookBalance() = std::move(balance); }

const CopiedBookBalance &CopiedBookDailyBalance() { return copiedBookBalance(); }

AutoBalanceTimer::AutoBalanceTimer(LoginContext &login, QString iniFile, Balance balance, QObject *parent)
    : QObject(parent), m_login(login), m_iniFile(std::move(iniFile)), m_balance(std::move(balance)),
      m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("Timer2"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(QDateTime::currentDateTime()); });
    AddBookTimer(m_timer);
}

void AutoBalanceTimer::start(const QDateTime &now)
{
    m_lastLook = now;
    // Forgetting the earlier runs lets a time run again on the same day after a new start,
    // provided the clock has still to pass it.
    m_lastRun.clear();
    m_timer->start();
}

void AutoBalanceTimer::stop() { m_timer->stop(); }

bool AutoBalanceTimer::isActive() const { return m_timer->isActive(); }

void AutoBalanceTimer::tick(const QDateTime &now)
{
    if (!QFileInfo::exists(m_iniFile)) {
        stop();
        return;
    }
    // The look is recorded before the balance runs, so a tick that arrives during a long balance
    // measures from here and not from the older look.
    const QDateTime previous = std::exchange(m_lastLook, now);
    // A clock set back looks again from the earlier time; the day of each run guards it.
    if (!previous.isValid() || now <= previous)
        return;
    for (const QTime &time : ReadAutoBalanceTimes(m_iniFile)) {
        // the latest moment of this time of day that the clock has reached
        QDateTime moment(now.date(), time);
        // With the time 23:59:59 and looks at 23:59:58 and 00:00:01, today's moment is still
        // ahead; yesterday's is taken instead, lies after the previous look and runs. After a gap
        // of several days just the latest moment runs.
        if (moment > now)
            moment = moment.addDays(-1);
        if (moment <= previous)
            continue;
        QDate &lastRun = m_lastRun[time.msecsSinceStartOfDay()];
        if (lastRun == moment.date())
            continue;
        // Marked before the call, so a look made while the balance is still running does not start
        // it again for the same day.
        lastRun = moment.date();
        const int mode = std::exchange(m_login.RunMode, RunModeUnattendedBalance);
        m_balance(time);
        m_login.RunMode = mode;
    }
}

} // namespace tvx::frame
