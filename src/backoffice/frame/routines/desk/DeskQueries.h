#pragma once

#include "platform/db/Result.h"
#include "shared/routines/SqlCondition.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
class Dialect;
}

namespace tvx::frame {

// What the Easy Desktop shows, read without windows. A period runs over whole days from
// `from` to `to`, both included, whatever the time of day of the rows; the dates are
// parameters.

// The rows of one panel of the desktop. The bill tables, the bill view and the totals
// procedure come with the trade subsystem: while the account book lacks what a panel reads,
// the panel has no rows and `unavailable` says why.
template <typename Row>
struct DeskRows {
    QList<Row> rows;
    QString unavailable;
};

struct DeskMemo {
    QString no;            // FZMemoryNo
    QDateTime executeAt;   // ExcutDate
    QString content;
};

struct DeskNotice {
    QString no;            // AfficheNo
    QString publisher;     // AfficheMan, trimmed
    QString subject;
};

struct DeskBirthday {
    QString cardsCode;
    QString holderName;    // trimmed
    QDate birthDate;
};

struct DeskPendingBills {
    QString orderType;     // trimmed
    int count = 0;
};

struct DeskTotal {
    QString label;
    QString value;
};

struct DeskSalesDay {
    QDate day;
    double amount = 0;
};

// `column` lies in the period; the parameters are named `prefix` + "From" and "To".
SqlCondition DayRangeCondition(const db::Dialect &dialect, const QString &column, QDate from, QDate to,
                               const QString &prefix);

// The operator's open memos (ExcuteFlag not 1) entered in the period, by execution date.
Result<QList<DeskMemo>> LoadDeskMemos(db::Connection &connection, const QString &userNo, QDate from, QDate to);

// The notices published in the period, newest first.
Result<QList<DeskNotice>> LoadDeskNotices(db::Connection &connection, QDate from, QDate to);

// Whether a birthday comes up from `today` to `daysAhead` days later, both included, with the
// birthday placed in today's year (so one early next year is not listed in late December). A
// birthday of 29 February counts as 28 February in a year without that day.
bool IsBirthdayDue(QDate birthDate, QDate today, int daysAhead);

// The member cards (QTCards) whose birthday comes up, by the day it falls on.
Result<DeskRows<DeskBirthday>> LoadDeskBirthdays(db::Connection &connection, QDate today, int daysAhead);

// The bills waiting for their audit (V_JXCAllOrder, CheckFlag null or 0) dated in the period,
// counted per bill type, most frequent type first.
Result<DeskRows<DeskPendingBills>> LoadPendingBills(db::Connection &connection, QDate from, QDate to);

// The trade totals of the period from the account book's procedure Operations (arguments
// BeginDate, EndDate and an empty Extra): with `frontDesk` the eight rows of the front desk
// first, then always the five rows of the back office.
Result<DeskRows<DeskTotal>> LoadOperationTotals(db::Connection &connection, QDate from, QDate to, bool frontDesk);

// The sales bills (CKXSCheck) of the period summed per day, in day order: one point per day
// that has sales bills.
Result<DeskRows<DeskSalesDay>> LoadDailySales(db::Connection &connection, QDate from, QDate to);

// The hand-over conditions of the desktop's entries, each value a parameter of its own name.
SqlCondition NoticeDrillDown(const QString &afficheNo);
SqlCondition MemoDrillDown(const QString &memoNo);
SqlCondition MemberCardDrillDown(const QString &cardsCode);
// Every bill of the type that waits for its audit, whatever its date.
SqlCondition PendingBillDrillDown(const QString &orderType);

} // namespace tvx::frame
