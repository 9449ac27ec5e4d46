/*
 * Hands out bill numbers from the series in QTBill and new keys for other tables. GetBillNo locks,
 * reads and advances its series row in one transaction. GetNewPosKeyNo only reads the present
 * maximum and reserves nothing, so the key has to be inserted before the next one is asked for.
 */
#include "pos/rules/BillNumbers.h"

#include "platform/db/Dialect.h"

namespace tvx::pos {

namespace {

constexpr int LineDigits = 5;
constexpr int WidestPosKey = 6;

// Takes the date from a value that converts to a date-time, otherwise from its first ten
// characters as an ISO date. Null or unreadable text gives an invalid date, which GetBillNo treats
// like a new day.
QDate dayOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.canConvert<QDateTime>() && value.toDateTime().isValid())
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

Result<QString> GetBillNo(db::Connection &local, const QString &series, const QString &shopCode, const QDate &today)
{
    db::Transaction tx(local);
    if (!tx.started())
        return Result<QString>::failure(tx.beginStatus().error());
    // Takes the row's write lock first, so that a second connection waits for this number.
    auto locked = local.execute(QStringLiteral("UPDATE QTBill SET BillLine = BillLine WHERE BillName = :BillName"),
                                {{QStringLiteral("BillName"), series}});
    if (!locked)
        return Result<QString>::failure(locked.error());
    // No row matched, so the series does not exist; the empty number is an answer here, not a
    // failure.
    if (*locked == 0)
        return QString();
    auto row = local.query(QStringLiteral("SELECT PreNo, BillDate, BillLine FROM QTBill WHERE BillName = :BillName"),
                           {{QStringLiteral("BillName"), series}});
    if (!row)
        return Result<QString>::failure(row.error());
    QDate day = dayOf(row->value(0, QStringLiteral("BillDate")));
    qint64 line = row->value(0, QStringLiteral("BillLine")).toLongLong();
    if (!day.isValid() || today > day) {
        day = today;
        line = 1;
    }
    const QString number = row->value(0, QStringLiteral("PreNo")).toString() + shopCode + day.toString(QStringLiteral("yyyyMMdd")) +
                           QStringLiteral("%1").arg(line, LineDigits, 10, QLatin1Char('0'));
    // BillLine holds the line to give out next, not the last one given.
    auto stored = local.execute(
        QStringLiteral("UPDATE QTBill SET BillDate = :BillDate, BillLine = :BillLine WHERE BillName = :BillName"),
        {{QStringLiteral("BillDate"), day.startOfDay()}, {QStringLiteral("BillLine"), line + 1},
         {QStringLiteral("BillName"), series}});
    if (!stored)
        return Result<QString>::failure(stored.error());
    if (Status st = tx.commit(); !st)
        return Result<QString>::failure(st.error());
    return number;
}

Result<QString> GetNewPosKeyNo(db::Connection &connection, const QString &table, const QString &keyColumn, int width)
{
    if (width > WidestPosKey)
        return Result<QString>::failure(QStringLiteral("表序号超过6位"));
    // Names cannot be bound as parameters and go into the SQL text itself, so they are checked
    // first.
    if (!db::isValidIdentifier(table) || !db::isValidIdentifier(keyColumn))
        return Result<QString>::failure(QStringLiteral("The table %1 or its column %2 is not a plain name.").arg(table, keyColumn));
    // Compared as text, "9" would be larger than "10"; the cast makes the maximum a numeric one.
    auto largest = connection.scalar(
        QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) AS MField FROM %2").arg(keyColumn, table));
    if (!largest)
        return Result<QString>::failure(largest.error());
    if (largest->isNull())
        return QStringLiteral("0001");
    // Leading zeros are not kept: after "0001" comes "2".
    return QString::number(largest->toLongLong() + 1);
}

} // namespace tvx::pos
