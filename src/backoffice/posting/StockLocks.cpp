/*
 * Locks the goods rows a posting is about to move and checks that the caller has a transaction
 * open. The bill-line variant collects the goods numbers and hands them to the general lock, which
 * needs that transaction, since row locks last only until it ends.
 */
#include "backoffice/posting/StockLocks.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <algorithm>

namespace tvx::posting {

Status lockGoods(db::Connection &connection, QStringList goodsNos)
{
    // An empty list must stop here, because IN () is a syntax error in Postgres.
    if (connection.kind() != db::ServerKind::Postgres || goodsNos.isEmpty())
        return {};
    // std::unique drops only neighbouring duplicates, so the list is sorted first: B, A, B becomes
    // A, B.
    std::sort(goodsNos.begin(), goodsNos.end());
    goodsNos.erase(std::unique(goodsNos.begin(), goodsNos.end()), goodsNos.end());
    QStringList placeholders;
    db::Params params;
    for (qsizetype i = 0; i < goodsNos.size(); ++i) {
        const QString name = QStringLiteral("G%1").arg(i);
        placeholders << QLatin1Char(':') + name;
        params.set(name, goodsNos.at(i));
    }
    return Status::of(connection.query(
        QStringLiteral("SELECT GoodsNo FROM JBGoods WHERE GoodsNo IN (%1) ORDER BY GoodsNo FOR UPDATE")
            .arg(placeholders.join(QStringLiteral(", "))),
        params));
}

Status lockLineGoods(db::Connection &connection, const db::DataSet &lines)
{
    QStringList goods;
    for (int row = 0; row < lines.rowCount(); ++row)
        goods << lines.value(row, QStringLiteral("GoodsNo")).toString();
    return lockGoods(connection, goods);
}

Status requireTransaction(const db::Connection &connection, const QString &routine)
{
    if (connection.inTransaction())
        return {};
    return Status::failure(
        QStringLiteral("%1 runs only inside the caller's transaction; nothing was posted.").arg(routine));
}

} // namespace tvx::posting
