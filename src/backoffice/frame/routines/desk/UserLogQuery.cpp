/*
 * Lists, searches and clears the operation log. Listing and searching share one base statement and
 * one order, and the search puts its conditions between the two. Clearing takes the rows of such a
 * result, not a filter, and deletes them one by one by LogID. The deletions and the log row about
 * them share one transaction, so either both take effect or neither does.
 */
#include "backoffice/frame/routines/desk/UserLogQuery.h"

#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"

#include <QStringList>

namespace tvx::frame {

namespace {

const QString BaseSql = QStringLiteral("SELECT * FROM XTUserLog");
// LogID settles the order of entries with the same ActionDate. The leading space is needed because
// this is appended directly to other SQL text.
const QString Order = QStringLiteral(" ORDER BY ActionDate, LogID");

} // namespace

Result<db::DataSet> OpenUserLog(const db::Connection &connection) { return connection.query(BaseSql + Order); }

Result<db::DataSet> SearchUserLog(const db::Connection &connection, const UserLogFilter &filter)
{
    if (!filter.from.isValid() || !filter.to.isValid())
        return Result<db::DataSet>::failure(QStringLiteral("Plear choose the beginning date!"));
    const db::Dialect &dialect = connection.dialect();
    // Comparing the day of ActionDate makes the last day count in full: with from and to both 5
    // March, an entry of 23:50 that day is found. A from later than to matches nothing.
    QStringList where{QStringLiteral("%1 BETWEEN :DateFrom AND :DateTo").arg(dialect.dayOf(QStringLiteral("ActionDate")))};
    db::Params params{{QStringLiteral("DateFrom"), filter.from}, {QStringLiteral("DateTo"), filter.to}};
    const struct {
        const char *column;
        const QString &text;
    } texts[] = {{"Computer", filter.computer}, {"ActionContent", filter.explain}, {"UserNo", filter.userName}};
    // Each filled text adds one condition, and all of them must hold. The column name doubles as
    // the placeholder name, so "UserNo" is compared with :UserNo and bound under the same name.
    for (const auto &t : texts) {
        if (t.text.isEmpty())
            continue;
        const QString column = QString::fromLatin1(t.column);
        where << dialect.likeInsensitive(column, QLatin1Char(':') + column);
        params.set(column, u'%' + LikeLiteral(t.text) + u'%');
    }
    return connection.query(BaseSql + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) + Order, params);
}

QString ClearUserLogText(int count) { return QStringLiteral("Clear log: %1 entries deleted").arg(count); }

// Each failure returns before the commit, so a clearing that stops halfway deletes nothing.
Result<int> ClearUserLog(db::Connection &connection, const LoginContext &login, const db::DataSet &shown)
{
    using R = Result<int>;
    // Checked before the transaction starts, so a refused operator causes no write at all.
    if (Status admin = RequireSystemAdmin(connection, login); !admin)
        return R::failure(admin.error());
    db::Transaction tx(connection);
    if (!tx.started())
        return R::failure(tx.beginStatus().error());
    auto remove = connection.prepare(QStringLiteral("DELETE FROM XTUserLog WHERE LogID = :LogID"));
    if (!remove)
        return R::failure(remove.error());
    int deleted = 0;
    for (int row = 0; row < shown.rowCount(); ++row) {
        const auto n = remove->execute(QList<QVariant>{shown.value(row, QStringLiteral("LogID"))});
        if (!n)
            return R::failure(n.error());
        // Adds up what the database reports, not the rows shown: if 10 are shown and 2 of them are
        // already gone, the result is 8.
        deleted += *n;
    }
    // Written after the loop because the text needs the final count. An empty list still leaves a
    // row, with 0 entries deleted.
    if (Status logged = WriteUserLog(connection, login.CurrentUserName, ClearUserLogText(deleted)); !logged)
        return R::failure(logged.error());
    if (Status st = tx.commit(); !st)
        return R::failure(st.error());
    return deleted;
}

} // namespace tvx::frame
