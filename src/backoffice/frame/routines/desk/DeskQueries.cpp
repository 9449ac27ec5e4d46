/*
 * Reads the panels of the desktop from the account book and builds the conditions that open their
 * entries. Where a loader selects rows by period, DayRangeCondition supplies the SQL text and its
 * parameters; the rows are then copied into plain structs. Loaders whose source may be absent ask
 * first, through missingSource or the procedure registry, and return a successful result with no
 * rows and the reason. A failed query comes back as a failed Result, which keeps errors apart from
 * an absent source.
 */
#include "backoffice/frame/routines/desk/DeskQueries.h"

#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/ValueCompare.h"

#include <algorithm>

namespace tvx::frame {

namespace {

// Lets a function hand on an error that came from a Result of another type, which cannot be
// returned as it is.
template <typename T>
Result<T> failed(const QString &error)
{
    return Result<T>::failure(error);
}

// Null and a value that cannot be converted both become an invalid QDateTime, so one unreadable
// date does not fail the whole panel.
QDateTime dateTimeOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    const auto converted = db::valueForField(value, QMetaType::QDateTime);
    return converted ? converted->toDateTime() : QDateTime();
}

// Why the object cannot be read: it is missing or lacks one of the columns; empty when it
// can be read.
Result<QString> missingSource(db::Connection &connection, const QString &object, const QStringList &columns)
{
    // Callers must tell three outcomes apart: a failed Result when the lookup itself went wrong, a
    // text when something is missing, and an empty text when the object can be read. They
    // therefore test the Result first and isEmpty() second.
    const Result<bool> exists = CatalogObjectExists(connection, QString(), object);
    if (!exists)
        return failed<QString>(exists.error());
    if (!*exists)
        return QStringLiteral("The account book has no %1 yet.").arg(object);
    const Result<QStringList> names = connection.columnNames(object);
    if (!names)
        return failed<QString>(names.error());
    // PostgreSQL folds unquoted names to lower case, so HolderNAme may come back as holdername; an
    // exact comparison would report it missing.
    for (const QString &column : columns)
        if (!names->contains(column, Qt::CaseInsensitive))
            return QStringLiteral("%1 of the account book has no column %2 yet.").arg(object, column);
    return QString();
}

QDate dateOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    const auto converted = db::valueForField(value, QMetaType::QDate);
    return converted ? converted->toDate() : QDate();
}

// A null number could otherwise turn into "0"; the empty text keeps a total without a value apart
// from a real zero.
QString numberText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

SqlCondition DayRangeCondition(const db::Dialect &dialect, const QString &column, QDate from, QDate to,
                               const QString &prefix)
{
    // Comparing the day and not the full time keeps a row of 23:59 on the last day inside the
    // period.
    const QString day = dialect.dayOf(column);
    const QString fromName = prefix + QStringLiteral("From");
    const QString toName = prefix + QStringLiteral("To");
    // The three texts go in with one arg call, which does not search inserted text for markers
    // again; a percent sign in the day expression therefore stays as it is.
    return {QStringLiteral("%1 >= :%2 AND %1 <= :%3").arg(day, fromName, toName), {{fromName, from}, {toName, to}}};
}

Result<QList<DeskMemo>> LoadDeskMemos(db::Connection &connection, const QString &userNo, QDate from, QDate to)
{
    // The period limits MemoryDate while the list is ordered by ExcutDate, so a memo can appear
    // with an execution date outside the period.
    SqlCondition period = DayRangeCondition(connection.dialect(), QStringLiteral("MemoryDate"), from, to,
                                            QStringLiteral("Memo"));
    period.params.set(QStringLiteral("MemoUserNo"), userNo);
    // COALESCE counts a null ExcuteFlag as open. A plain comparison with null would be neither
    // true nor false and would drop the memo.
    const auto rows = connection.query(
        QStringLiteral("SELECT FZMemoryNo, ExcutDate, MemoryContent FROM FZMemory "
                       "WHERE UserNo = :MemoUserNo AND COALESCE(ExcuteFlag, 0) <> 1 AND %1 "
                       "ORDER BY ExcutDate, FZMemoryNo")
            .arg(period.text),
        period.params);
    if (!rows)
        return failed<QList<DeskMemo>>(rows.error());
    QList<DeskMemo> memos;
    for (int r = 0; r < rows->rowCount(); ++r)
        memos.append({rows->value(r, QStringLiteral("FZMemoryNo")).toString(),
                      dateTimeOf(rows->value(r, QStringLiteral("ExcutDate"))),
                      rows->value(r, QStringLiteral("MemoryContent")).toString()});
    return memos;
}

Result<QList<DeskNotice>> LoadDeskNotices(db::Connection &connection, QDate from, QDate to)
{
    const SqlCondition period = DayRangeCondition(connection.dialect(), QStringLiteral("AfficheDate"), from, to,
                                                  QStringLiteral("Notice"));
    // AfficheNo settles the order of notices with the same AfficheDate, so the list does not
    // change between two reads.
    const auto rows = connection.query(
        QStringLiteral("SELECT AfficheNo, AfficheMan, AfficheSubject FROM FZAffiche WHERE %1 "
                       "ORDER BY AfficheDate DESC, AfficheNo DESC")
            .arg(period.text),
        period.params);
    if (!rows)
        return failed<QList<DeskNotice>>(rows.error());
    QList<DeskNotice> notices;
    for (int r = 0; r < rows->rowCount(); ++r)
        notices.append({rows->value(r, QStringLiteral("AfficheNo")).toString(),
                        rows->value(r, QStringLiteral("AfficheMan")).toString().trimmed(),
                        rows->value(r, QStringLiteral("AfficheSubject")).toString()});
    return notices;
}

bool IsBirthdayDue(QDate birthDate, QDate today, int daysAhead)
{
    // daysTo returns 0 when either date is invalid, which would pass the test below and make the
    // birthday due.
    if (!birthDate.isValid() || !today.isValid() || daysAhead < 0)
        return false;
    int day = birthDate.day();
    // 29 February cannot be built in a common year; the invalid date would give a distance of 0
    // and list the card on every day of that year.
    if (birthDate.month() == 2 && day == 29 && !QDate::isLeapYear(today.year()))
        day = 28;
    const QDate thisYear(today.year(), birthDate.month(), day);
    // For a birthday on 3 May and 5 days ahead, 30 April gives 3 and is due; 4 May gives -1 and is
    // not, as the birthday is not moved on to next year.
    const qint64 ahead = today.daysTo(thisYear);
    return ahead >= 0 && ahead <= daysAhead;
}

Result<DeskRows<DeskBirthday>> LoadDeskBirthdays(db::Connection &connection, QDate today, int daysAhead)
{
    using Rows = DeskRows<DeskBirthday>;
    const QString table = QStringLiteral("QTCards");
    const auto missing = missingSource(connection, table,
                                       {QStringLiteral("HolderNAme"), QStringLiteral("BirhtDate"),
                                        QStringLiteral("CardsCode")});
    if (!missing)
        return failed<Rows>(missing.error());
    // The reason travels in a successful Result, so the caller can show it in the panel without
    // handling an error.
    if (!missing->isEmpty())
        return Rows{{}, *missing};
    // Month and day are compared in C++: the two servers spell them differently.
    const auto rows = connection.query(
        QStringLiteral("SELECT CardsCode, HolderNAme, BirhtDate FROM QTCards WHERE BirhtDate IS NOT NULL"));
    if (!rows)
        return failed<Rows>(rows.error());
    Rows due;
    for (int r = 0; r < rows->rowCount(); ++r) {
        // A date that cannot be read becomes invalid here, and IsBirthdayDue then leaves the card
        // out.
        const QDate birth = dateOf(rows->value(r, QStringLiteral("BirhtDate")));
        if (IsBirthdayDue(birth, today, daysAhead))
            due.rows.append({rows->value(r, QStringLiteral("CardsCode")).toString(),
                             rows->value(r, QStringLiteral("HolderNAme")).toString().trimmed(), birth});
    }
    // The year of birth is left out of the comparison, since it would put older holders first
    // whatever their day. The stable sort keeps cards with the same birthday in the order the
    // query gave them.
    std::stable_sort(due.rows.begin(), due.rows.end(), [](const DeskBirthday &a, const DeskBirthday &b) {
        return std::pair(a.birthDate.month(), a.birthDate.day()) < std::pair(b.birthDate.month(), b.birthDate.day());
    });
    return due;
}

Result<DeskRows<DeskPendingBills>> LoadPendingBills(db::Connection &connection, QDate from, QDate to)
{
    using Rows = DeskRows<DeskPendingBills>;
    const QString view = QStringLiteral("V_JXCAllOrder");
    const auto missing = missingSource(connection, view,
                                       {QStringLiteral("OrderType"), QStringLiteral("CheckFlag"),
                                        QStringLiteral("OrderDate")});
    if (!missing)
        return failed<Rows>(missing.error());
    if (!missing->isEmpty())
        return Rows{{}, *missing};
    const SqlCondition period = DayRangeCondition(connection.dialect(), QStringLiteral("OrderDate"), from, to,
                                                  QStringLiteral("Pending"));
    // The null test matches the one in PendingBillDrillDown; both must change together, or an
    // entry would open other bills than it counted. OrderType settles the order of types with
    // equal counts.
    const auto rows = connection.query(
        QStringLiteral("SELECT OrderType, COUNT(*) AS BillCount FROM V_JXCAllOrder "
                       "WHERE COALESCE(CheckFlag, 0) = 0 AND %1 GROUP BY OrderType "
                       "ORDER BY COUNT(*) DESC, OrderType")
            .arg(period.text),
        period.params);
    if (!rows)
        return failed<Rows>(rows.error());
    Rows pending;
    for (int r = 0; r < rows->rowCount(); ++r)
        pending.rows.append({rows->value(r, QStringLiteral("OrderType")).toString().trimmed(),
                             rows->value(r, QStringLiteral("BillCount")).toInt()});
    return pending;
}

Result<DeskRows<DeskTotal>> LoadOperationTotals(db::Connection &connection, QDate from, QDate to, bool frontDesk)
{
    using Rows = DeskRows<DeskTotal>;
    const QString procedure = QStringLiteral("Operations");
    // Looking the procedure up first turns its absence into a reason for the panel; a failure of
    // the call itself is still reported as an error.
    if (!db::ProcedureRegistry::instance().find(procedure))
        return Rows{{}, QStringLiteral("The account book has no procedure %1 yet.").arg(procedure)};
    const auto totals = connection.callProcedure(procedure, {{QStringLiteral("BeginDate"), from},
                                                             {QStringLiteral("EndDate"), to},
                                                             {QStringLiteral("Extra"), QString()}});
    if (!totals)
        return failed<Rows>(totals.error());
    // Pairs a caption with the column of the procedure's result that fills it. The order of the
    // arrays is the order of the rows on the panel.
    struct Line {
        const char *label;
        const char *column;
    };
    // The first two captions are the same, as the front desk's report has them.
    static constexpr Line FrontDesk[] = {
        {"A total retail:", "ShopQty"},
        {"A total retail:", "QSaleQty"},
        {"Retail Total Amount:", "QSaleAmount"},
        {"Retail Total Back Qty:", "QSaleOutQty"},
        {"Retail Cash Amount:", "QCashAmount"},
        {"Retail cards Amount:", "QCardAmount"},
        {"Retail bank amount:", "QBankCardAmount"},
        {"Retail Other amount:", "QOrtherAmount"},
    };
    static constexpr Line BackOffice[] = {
        {"Sales background Total Qty", "HSaleQty"},
        {"Sales background Total Back Qty", "HSaleOutQty"},
        {"Sales background Total Amount", "HSaleAmount"},
        {"Sales background Cash Amount:", "HCashAmount"},
        {"Sales background Bank Amount:", "HBankCardAmount"},
    };
    Rows rows;
    // A column name is used just as it stands in the table, so it must match the name the
    // procedure gives its result column.
    const auto add = [&](const Line &line) {
        rows.rows.append({QString::fromLatin1(line.label), numberText(totals->value(QString::fromLatin1(line.column)))});
    };
    if (frontDesk)
        std::for_each(std::begin(FrontDesk), std::end(FrontDesk), add);
    std::for_each(std::begin(BackOffice), std::end(BackOffice), add);
    return rows;
}

Result<DeskRows<DeskSalesDay>> LoadDailySales(db::Connection &connection, QDate from, QDate to)
{
    using Rows = DeskRows<DeskSalesDay>;
    const QString table = QStringLiteral("CKXSCheck");
    const auto missing = missingSource(connection, table, {QStringLiteral("OrderDate"), QStringLiteral("Amount")});
    if (!missing)
        return failed<Rows>(missing.error());
    if (!missing->isEmpty())
        return Rows{{}, *missing};
    const db::Dialect &dialect = connection.dialect();
    const SqlCondition period =
        DayRangeCondition(dialect, QStringLiteral("OrderDate"), from, to, QStringLiteral("Sales"));
    // The same day expression selects, groups and orders, so bills of one day at different hours
    // fall into one sum.
    const QString day = dialect.dayOf(QStringLiteral("OrderDate"));
    // %1 stands in three places and is replaced in each. Both texts go in with one call, so
    // markers inside the inserted SQL are not replaced by mistake.
    const auto rows = connection.query(
        QStringLiteral("SELECT %1 AS OrderDate, SUM(Amount) AS Amount FROM CKXSCheck WHERE %2 GROUP BY %1 ORDER BY %1")
            .arg(day, period.text),
        period.params);
    if (!rows)
        return failed<Rows>(rows.error());
    Rows sales;
    for (int r = 0; r < rows->rowCount(); ++r)
        sales.rows.append({dateOf(rows->value(r, QStringLiteral("OrderDate"))),
                           rows->value(r, QStringLiteral("Amount")).toDouble()});
    return sales;
}

// Holds the bare condition without WHERE; the caller applies it to a source that has the column
// AfficheNo.
SqlCondition NoticeDrillDown(const QString &afficheNo)
{
    return {QStringLiteral("AfficheNo = :DrillAfficheNo"), {{QStringLiteral("DrillAfficheNo"), afficheNo}}};
}

// Tests the number alone, not the user or ExcuteFlag, so a memo marked as done since the panel was
// loaded still matches.
SqlCondition MemoDrillDown(const QString &memoNo)
{
    return {QStringLiteral("FZMemoryNo = :DrillMemoNo"), {{QStringLiteral("DrillMemoNo"), memoNo}}};
}

// LoadDeskBirthdays hands out CardsCode untrimmed, unlike the holder's name, so the code still
// equals the stored value when it is compared here.
SqlCondition MemberCardDrillDown(const QString &cardsCode)
{
    return {QStringLiteral("CardsCode = :DrillCardsCode"), {{QStringLiteral("DrillCardsCode"), cardsCode}}};
}

// Has no date limit, unlike LoadPendingBills, so the opened list can hold more bills than the
// panel counted for its period.
SqlCondition PendingBillDrillDown(const QString &orderType)
{
    return {QStringLiteral("COALESCE(CheckFlag, 0) = 0 AND OrderType = :DrillOrderType"),
            {{QStringLiteral("DrillOrderType"), orderType}}};
}

} // namespace tvx::frame
