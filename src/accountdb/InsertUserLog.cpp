/*
 * Builds the text of a log entry from the window's caption and adds it as one row. The inputs are
 * cut to size before they are bound, while the time stamp comes from the dialect's SQL expression.
 */
#include "accountdb/InsertUserLog.h"

#include "platform/db/Connection.h"

namespace tvx::accountdb {

namespace {

// The plain name wins when both forms are given.
QString input(const db::Params &params, const QString &name, int size)
{
    const QString at = QLatin1Char('@') + name;
    const QVariant v = params.contains(name) ? params.value(name) : params.value(at);
    return v.toString().left(size);
}

} // namespace

Result<db::Params> insertUserLog(db::Connection &connection, const db::Params &params)
{
    const QString caption = input(params, QStringLiteral("Caption"), 200).trimmed();
    const QString moduleNo = input(params, QStringLiteral("ModuleNo"), 50);
    // A caption of blanks counts as empty after trimming, so with ModuleNo 0105 the entry reads
    // "Enter 0105 Module".
    const QString content = QStringLiteral("Enter %1 Module").arg(caption.isEmpty() ? moduleNo : caption);
    auto written = connection.execute(
        QStringLiteral("INSERT INTO XTUserLog (UserNo, ActionDate, Computer, ActionContent) "
                       "VALUES (:UserNo, %1, :Computer, :ActionContent)").arg(connection.dialect().now()),
        {{QStringLiteral("UserNo"), input(params, QStringLiteral("UserNo"), 50)},
         {QStringLiteral("Computer"), input(params, QStringLiteral("Computer"), 100)},
         {QStringLiteral("ActionContent"), content}});
    if (!written)
        return Result<db::Params>::failure(written.error());
    return db::Params{};
}

} // namespace tvx::accountdb
