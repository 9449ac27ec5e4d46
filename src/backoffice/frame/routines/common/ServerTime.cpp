/*
 * Asks the database for its current time with one scalar SELECT, whose expression comes from the
 * connection's dialect, and turns the answer into a QDateTime. A failed query and an answer that
 * toDateTime cannot read both end as a failed Result, so a successful one holds a valid time.
 */
#include "backoffice/frame/routines/common/ServerTime.h"

#include "platform/db/Connection.h"

namespace tvx::frame {

namespace {

// SQLite gives the time as text, PostgreSQL as a timestamp.
QDateTime toDateTime(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString text = value.toString().trimmed();
    for (const QString &format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
                                  QStringLiteral("yyyy-MM-ddTHH:mm:ss")}) {
        // The whole text must fit the format, so a time with milliseconds fails the first and is
        // taken by the second.
        const QDateTime parsed = QDateTime::fromString(text, format);
        if (parsed.isValid())
            return parsed;
    }
    return {};
}

} // namespace

Result<QDateTime> GetServerTime(db::Connection &connection)
{
    const auto value =
        connection.scalar(QStringLiteral("SELECT %1 AS ServerTime").arg(connection.dialect().now()));
    if (!value)
        return Result<QDateTime>::failure(value.error());
    const QDateTime time = toDateTime(*value);
    if (!time.isValid())
        return Result<QDateTime>::failure(
            QStringLiteral("The server gave no valid time: \"%1\"").arg(value->toString()));
    return time;
}

} // namespace tvx::frame
