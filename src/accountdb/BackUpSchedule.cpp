/*
 * Checks the inputs of a backup schedule and stores them in one row of XTBackUp. The inputs are
 * read and tested before the transaction begins, so a refused value leaves the table untouched.
 * Inside the transaction the lowest Id is looked up first, and the result decides between an
 * insert and an update. Errors from the database are handed back as the procedure's own failure.
 */
#include "accountdb/BackUpSchedule.h"

#include "accountdb/BookCatalog.h"
#include "accountdb/ProcedureInput.h"

#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>

namespace tvx::accountdb {

namespace {

using R = Result<db::Params>;

constexpr int PathLength = 200;
constexpr int EveryDay = 4;
constexpr int EveryWeek = 8;
// The seven weekday bits together: 1 + 2 + 4 + 8 + 16 + 32 + 64.
constexpr int AllWeekdays = 127;

// Only the time of day of BackTime counts; the date is a fixed one.
const QDate TimeOfDayDate(1900, 1, 1);

// Gives no value for empty or non-numeric text, so that a real 0, which means stopped for USed, is
// not confused with an unreadable input.
std::optional<int> integerInput(const db::Params &params, const QString &name)
{
    bool ok = false;
    const int value = procedureInput(params, name).toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

R backUp(db::Connection &connection, const db::Params &params)
{
    const QString database = procedureInput(params, QStringLiteral("DatabaseName")).toString().trimmed();
    // The name only confirms which book is meant; it is not stored in the schedule.
    if (!db::isValidDatabaseName(database) || database.compare(bookCatalogName(connection), Qt::CaseInsensitive) != 0)
        return R::failure(QStringLiteral("P_BackUp: %1 is not the database of this account book.").arg(database));
    const QString path = procedureInput(params, QStringLiteral("PathFile")).toString().trimmed();
    if (path.size() > PathLength)
        return R::failure(QStringLiteral("P_BackUp: the backup path is longer than %1 characters.").arg(PathLength));
    // For example "063000" is read as half past six in the morning, while "250000" gives an
    // invalid time and is refused.
    const QTime time = QTime::fromString(procedureInput(params, QStringLiteral("BackTime")).toString(), QStringLiteral("HHmmss"));
    if (!time.isValid())
        return R::failure(QStringLiteral("P_BackUp: the backup time is not a time of day \"hhmmss\"."));
    const auto backType = integerInput(params, QStringLiteral("BackType"));
    const auto backNum = integerInput(params, QStringLiteral("BackNum"));
    const auto used = integerInput(params, QStringLiteral("USed"));
    if (!backType || (*backType != EveryDay && *backType != EveryWeek))
        return R::failure(QStringLiteral("P_BackUp: the kind of schedule is 4 (every day) or 8 (every week)."));
    // Tested for a daily schedule as well, so BackNum is required there too. Monday and Friday
    // together are 2 + 32 = 34.
    if (!backNum || *backNum < 1 || *backNum > AllWeekdays)
        return R::failure(QStringLiteral("P_BackUp: the weekdays are bits from Sunday 1 to Saturday 64."));
    if (!used || (*used != 0 && *used != 1))
        return R::failure(QStringLiteral("P_BackUp: the schedule is used (1) or stopped (0)."));

    db::Transaction tx(connection);
    if (!tx.started())
        return R::failure(tx.beginStatus().error());
    const auto id = connection.scalar(QStringLiteral("SELECT Id FROM XTBackUp ORDER BY Id LIMIT 1"));
    if (!id)
        return R::failure(id.error());
    const db::Params values{{QStringLiteral("PathFile"), path},
                            {QStringLiteral("BackTime"), QDateTime(TimeOfDayDate, time)},
                            {QStringLiteral("BackType"), *backType},
                            {QStringLiteral("BackNum"), *backNum},
                            {QStringLiteral("used"), *used},
                            {QStringLiteral("Id"), *id}};
    // This is SQL text and not a value, so it is placed into the statement instead of being bound.
    const QString now = connection.dialect().now();
    const QString write =
        id->isNull() ? QStringLiteral("INSERT INTO XTBackUp (PathFile, BackTime, BackType, BackNum, used, LastBackUp) "
                                      "VALUES (:PathFile, :BackTime, :BackType, :BackNum, :used, %1)").arg(now)
                     : QStringLiteral("UPDATE XTBackUp SET PathFile = :PathFile, BackTime = :BackTime, "
                                      "BackType = :BackType, BackNum = :BackNum, used = :used, LastBackUp = %1 "
                                      "WHERE Id = :Id").arg(now);
    if (auto written = connection.execute(write, values); !written)
        return R::failure(written.error());
    if (auto st = tx.commit(); !st)
        return R::failure(st.error());
    return db::Params{};
}

} // namespace tvx::accountdb
