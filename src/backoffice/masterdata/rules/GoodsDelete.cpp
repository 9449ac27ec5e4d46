#include "backoffice/masterdata/rules/GoodsDelete.h"

#include "backoffice/masterdata/rules/DeleteChecks.h"
#include "platform/db/Connection.h"

namespace tvx::masterdata {

namespace {

// In this order: the rows that refer to the goods go before it, members before their group,
// colour/size stock before the stock row of its warehouse.
const char *const kSteps[] = {
    "DELETE FROM JBGoodsCombine WHERE GoodsNo = :GoodsNo",
    "DELETE FROM JBGoodsBarCode WHERE GoodsNo = :GoodsNo",
    "DELETE FROM JBGoodsPhoto WHERE GoodsNo = :GoodsNo",
    "DELETE FROM JBCGroupDetail WHERE CGroupNo IN (SELECT CGroupNo FROM JBCGroup WHERE OwnerGoodsNo = :GoodsNo)",
    "DELETE FROM JBCGroup WHERE OwnerGoodsNo = :GoodsNo",
    "DELETE FROM JBSGroupDetail WHERE SGroupNo IN (SELECT SGroupNo FROM JBSGroup WHERE OwnerGoodsNo = :GoodsNo)",
    "DELETE FROM JBSGroup WHERE OwnerGoodsNo = :GoodsNo",
    "DELETE FROM CKCurrStoreCS WHERE GoodsNo = :GoodsNo AND COALESCE(Quantity, 0) = 0",
    "DELETE FROM JBClothBarcode WHERE GoodsNo = :GoodsNo",
    "DELETE FROM CKCurrStore WHERE GoodsNo = :GoodsNo AND COALESCE(Quantity, 0) = 0 AND NOT EXISTS "
    "(SELECT 1 FROM CKCurrStoreCS cs WHERE cs.GoodsNo = CKCurrStore.GoodsNo AND cs.StoreNo = CKCurrStore.StoreNo "
    "AND COALESCE(cs.Quantity, 0) <> 0)",
    "DELETE FROM JBGoods WHERE GoodsNo = :GoodsNo",
};

} // namespace

Status DeleteGoods(db::Connection &connection, const QString &goodsNo)
{
    const Status refused = Status::failure(QLatin1String(RecordInUseText));
    db::Transaction transaction(connection);
    if (!transaction.started())
        return refused;
    const db::Params goods{{QStringLiteral("GoodsNo"), goodsNo}};
    for (const char *step : kSteps)
        if (!connection.execute(QLatin1String(step), goods))
            return refused;
    // Stock and bill rows check their reference to the goods at the commit.
    if (!transaction.commit())
        return refused;
    return {};
}

} // namespace tvx::masterdata
