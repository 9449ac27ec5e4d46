/*
 * Stores the component list of a goods by deleting its rows and inserting one row per list entry,
 * stopping at the first statement that fails.
 */
#include "backoffice/masterdata/rules/GoodsCombine.h"

#include "platform/db/Connection.h"

namespace tvx::masterdata {

Status SaveGoodsCombine(db::Connection &connection, const QString &goodsNo, const QList<GoodsComponent> &components)
{
    // An empty list ends after this step, leaving the goods without components.
    const Result<int> cleared = connection.execute(QStringLiteral("DELETE FROM JBGoodsCombine WHERE GoodsNo = :GoodsNo"),
                                                   {{QStringLiteral("GoodsNo"), goodsNo}});
    if (!cleared)
        return Status::failure(cleared.error());
    for (const GoodsComponent &c : components) {
        const Result<int> added = connection.execute(
            QStringLiteral("INSERT INTO JBGoodsCombine (GoodsNo, CGoodsNo, Quantity, LoseRate) "
                           "VALUES (:GoodsNo, :CGoodsNo, :Quantity, :LoseRate)"),
            {{QStringLiteral("GoodsNo"), goodsNo},
             {QStringLiteral("CGoodsNo"), c.goodsNo},
             {QStringLiteral("Quantity"), c.quantity},
             {QStringLiteral("LoseRate"), c.loseRate}});
        // The old rows are deleted by now and earlier entries inserted, so the caller has to roll
        // back on failure.
        if (!added)
            return Status::failure(added.error());
    }
    return {};
}

} // namespace tvx::masterdata
