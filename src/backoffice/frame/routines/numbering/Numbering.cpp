#include "backoffice/frame/routines/numbering/Numbering.h"

#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace tvx::frame {

namespace {

constexpr int MaxKeyLength = 6;
constexpr int MaxOrderNoLength = 12;
constexpr int DatedLineWidth = 4;
constexpr int MaxBillNoLength = 17;

const QString UnknownSeriesText = QStringLiteral("Can not find the bill type!");

Status checkIdentifiers(const QString &table, const QString &field)
{
    for (const QString &name : {table, field})
        if (!db::isValidIdentifier(name))
            return Status::failure(QStringLiteral("%1 is not a valid table or field name.").arg(name));
    return {};
}

// Serialises the writers that take keys or stamps from one table's maximum. SQLite needs
// nothing: the writing transaction began with BEGIN IMMEDIATE and holds the database's write
// lock. The PostgreSQL lock lasts until the caller's transaction ends, and the maximum has to
// be read by a later statement, whose snapshot then includes the previous holder's row.
Status lockTableCounters(db::Connection &connection, const QString &table)
{
    if (connection.kind() != db::ServerKind::Postgres)
        return {};
    return Status::of(connection.scalar(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(lower(:t)))"),
                                        {{QStringLiteral("t"), table}}));
}

Result<QVariant> tableMaximum(db::Connection &connection, const QString &table, const QString &expression,
                              const QString &where = {}, const db::Params &params = {})
{
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(expression, table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return connection.scalar(sql, params);
}

bool isOrganisationCode(const QString &code)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[1-9][0-9]*")));
    return re.match(code).hasMatch();
}

QString datedBillNo(const QString &preNo, const QDate &day, qint64 line)
{
    const QString head = preNo + day.toString(QStringLiteral("yyyyMMdd"));
    if (line < 10000)
        return head + QLatin1Char('-') + QString::number(line).rightJustified(DatedLineWidth, QLatin1Char('0'));
    const QString digits = QString::number(line);
    return head.right(std::max<qsizetype>(0, MaxBillNoLength - digits.size())) + digits;
}

// Advances the series by one "UPDATE ... RETURNING", in the caller's transaction when one is
// open, else in one of its own. The update locks the series row until that transaction ends,
// which keeps the numbers gap-free; being one statement, it holds the row no longer than the
// rest of the transaction takes. An unknown series updates nothing and is no database error,
// so it leaves the caller's transaction as it was.
Result<db::DataSet> advanceSeries(db::Connection &connection, const QString &update, const db::Params &key)
{
    db::Transaction tx(connection);
    if (!tx.started())
        return Result<db::DataSet>::failure(tx.beginStatus().error());
    auto row = connection.query(update, key);
    if (!row)
        return row;
    if (auto st = tx.commit(); !st)
        return Result<db::DataSet>::failure(st.error());
    return row;
}

} // namespace

Result<QString> GetNewKeyNo(db::Connection &connection, const LoginContext &login, const QString &table,
                            const QString &keyField, int length)
{
    if (length > MaxKeyLength)
        return Result<QString>::failure(QStringLiteral("表序号超过6位"));
    if (length < 1)
        return Result<QString>::failure(QStringLiteral("A key needs at least one digit of counter."));
    if (auto st = checkIdentifiers(table, keyField); !st)
        return Result<QString>::failure(st.error());
    // The key carries OrgDptNo as its leading digits; a prefix that an integer cast would
    // shorten (empty, leading zero) would restart the counter on every call.
    if (!isOrganisationCode(login.OrgDptNo))
        return Result<QString>::failure(
            QStringLiteral("The organisation code of the account book (%1) is not a number.").arg(login.OrgDptNo));
    if (auto st = lockTableCounters(connection, table); !st)
        return Result<QString>::failure(st.error());
    const auto max = tableMaximum(connection, table, connection.dialect().castToInteger(keyField));
    if (!max)
        return Result<QString>::failure(max.error());
    if (!max->isNull()) {
        const QString largest = QString::number(max->toLongLong());
        if (largest.size() - login.OrgDptNo.size() == length)
            return QString::number(max->toLongLong() + 1);
    }
    return login.OrgDptNo + QStringLiteral("000001").right(length);
}

Result<QString> GetNewCode(db::Connection &connection, const QString &table, const QString &codeField, int length)
{
    if (length < 1)
        return Result<QString>::failure(QStringLiteral("A code needs at least one digit."));
    if (auto st = checkIdentifiers(table, codeField); !st)
        return Result<QString>::failure(st.error());
    const db::Dialect &d = connection.dialect();
    const auto max = tableMaximum(connection, table, d.castToInteger(codeField),
                                  QStringLiteral("length(%1) = :len AND %2").arg(codeField, d.isDigits(codeField)),
                                  {{QStringLiteral("len"), length}});
    if (!max)
        return Result<QString>::failure(max.error());
    const qint64 next = max->isNull() ? 1 : max->toLongLong() + 1;
    return QString::number(next).rightJustified(length, QLatin1Char('0'));
}

Result<QString> GetNextBillNo(db::Connection &connection, const LoginContext &login, const QString &billName,
                              bool commit)
{
    if (login.GetBillType == 0)
        return GetNextBillNoDated(connection, billName, commit);
    return GetNextBillNoSerial(connection, login, billName, commit);
}

Result<QString> GetNextBillNoSerial(db::Connection &connection, const LoginContext &login, const QString &billName,
                                    bool commit)
{
    const db::Params key{{QStringLiteral("n"), billName}};
    const Result<db::DataSet> row = commit
        ? advanceSeries(connection,
                        QStringLiteral("UPDATE JBBill SET OrderNo = COALESCE(OrderNo, 0) + 1 WHERE BillName = :n "
                                       "RETURNING PreNo, OrderNo AS SeriesCounter"),
                        key)
        : connection.query(
              QStringLiteral("SELECT PreNo, COALESCE(OrderNo, 0) + 1 AS SeriesCounter FROM JBBill WHERE BillName = :n"),
              key);
    if (!row)
        return Result<QString>::failure(row.error());
    if (row->isEmpty())
        return Result<QString>::failure(UnknownSeriesText);
    const int width = std::clamp(login.OrderNoLength, 1, MaxOrderNoLength);
    const QString counter = QString::number(row->value(QStringLiteral("SeriesCounter")).toLongLong());
    return login.OrgDptNo + row->text(QStringLiteral("PreNo")) + counter.rightJustified(width, QLatin1Char('0'));
}

Result<QString> GetNextBillNoDated(db::Connection &connection, const QString &billName, bool commit)
{
    const db::Dialect &d = connection.dialect();
    const QString today = d.dayOf(d.now());
    const QString day = d.dayOf(QStringLiteral("BillDate"));
    // A day on or after today continues its line; an earlier or empty day restarts it today.
    const QString continues = QStringLiteral("(%1 >= %2)").arg(day, today);
    const QString nextLine =
        QStringLiteral("CASE WHEN %1 THEN COALESCE(BillLine, 0) + 1 ELSE 1 END").arg(continues);
    const QString nextDate = QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(continues, day, today);
    const db::Params key{{QStringLiteral("n"), billName}};
    const Result<db::DataSet> row = commit
        ? advanceSeries(connection,
                        QStringLiteral("UPDATE JBBill SET BillLine = %1, BillDate = %2 WHERE BillName = :n "
                                       "RETURNING PreNo, BillLine AS SeriesLine, %3 AS SeriesDay")
                            .arg(nextLine, nextDate, day),
                        key)
        : connection.query(QStringLiteral("SELECT PreNo, %1 AS SeriesLine, %2 AS SeriesDay FROM JBBill WHERE BillName = :n")
                               .arg(nextLine, nextDate),
                           key);
    if (!row)
        return Result<QString>::failure(row.error());
    if (row->isEmpty())
        return Result<QString>::failure(UnknownSeriesText);
    const QDate seriesDay = row->value(QStringLiteral("SeriesDay")).toDate();
    if (!seriesDay.isValid())
        return Result<QString>::failure(
            QStringLiteral("The date of the bill series %1 cannot be read.").arg(billName));
    return datedBillNo(row->text(QStringLiteral("PreNo")), seriesDay,
                       row->value(QStringLiteral("SeriesLine")).toLongLong());
}

Result<qint64> NextDownLogNo(db::Connection &connection, const QString &table)
{
    if (auto st = checkIdentifiers(table, QStringLiteral("DownLogNo")); !st)
        return Result<qint64>::failure(st.error());
    if (auto st = lockTableCounters(connection, table); !st)
        return Result<qint64>::failure(st.error());
    const auto max = tableMaximum(connection, table, QStringLiteral("DownLogNo"));
    if (!max)
        return Result<qint64>::failure(max.error());
    return max->toLongLong() + 1;
}

} // namespace tvx::frame
