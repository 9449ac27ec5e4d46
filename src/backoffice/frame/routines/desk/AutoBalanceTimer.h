#pragma once

#include "platform/db/Result.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

class QTimer;

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

// A clock time of Auto.ini: hour, minute and second joined by ":" ("23:0:0", "9:05:30").
// Empty and malformed texts give nothing.
std::optional<QTime> ParseAutoTime(const QString &text);

// The times of Auto.ini, section SysSet, keys AutoTime, AutoTime2, AutoTime3 and AutoTime1,
// in that order; keys without a valid time are left out, a time given twice counts once.
QList<QTime> ReadAutoBalanceTimes(const QString &iniFile);

// The operation-log entry written in place of the automatic POS daily balance, which the
// trade subsystem provides.
Status LogAutoBalanceNotBuilt(db::Connection &connection, const QString &userName, const QTime &at);

// Runs the automatic POS daily balance at the times of Auto.ini, unattended. Each time runs
// once a day when the clock passes it: a second in which the program was too busy to look
// at the clock does not skip the day, and a clock set back does not run it twice. Times that
// passed before start() wait for the next day. Auto.ini is read at every look, so changes
// to it count at once; without the file the timer stops.
class AutoBalanceTimer : public QObject {
    Q_OBJECT

public:
    // The daily balance for the configured time; it runs with RunMode 1 (unattended).
    using Balance = std::function<void(const QTime &configured)>;

    AutoBalanceTimer(LoginContext &login, QString iniFile, Balance balance, QObject *parent = nullptr);

    // Starts looking at the clock each second from `now`. Run after the login and again
    // after every change of account book.
    void start(const QDateTime &now = QDateTime::currentDateTime());
    void stop();
    bool isActive() const;

    // One look at the clock: runs the balance for every time passed since the previous look.
    void tick(const QDateTime &now);

private:
    LoginContext &m_login;
    QString m_iniFile;
    Balance m_balance;
    QTimer *m_timer;
    QDateTime m_lastLook;
    QHash<int, QDate> m_lastRun;   // day of the last run, by the time's msecsSinceStartOfDay
};

// The daily balance of the POS sale bills that the main window's timer runs; the trade
// subsystem sets it at start-up. While none is set the timer logs each time it came.
void SetAutoDailyBalance(AutoBalanceTimer::Balance balance);
const AutoBalanceTimer::Balance &AutoDailyBalance();

// The daily balance that the data processing runs, unattended and with minus stock allowed,
// on the book it made from a copy of the POS book; the trade subsystem sets it at start-up.
using CopiedBookBalance = std::function<void(db::Connection &book)>;
void SetCopiedBookDailyBalance(CopiedBookBalance balance);
const CopiedBookBalance &CopiedBookDailyBalance();

} // namespace tvx::frame
