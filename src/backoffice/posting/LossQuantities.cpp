/*
 * Posts the lines of one stored loss bill to the cumulative loss of a warehouse, or takes them
 * back. The lines are read once, joined to the goods table, and that one result drives two passes:
 * the first refuses unknown goods and collects the numbers to lock, the second moves one stock row
 * per line. A failing line ends the call at once. Nothing is rolled back here, so the transaction
 * around the call has to undo lines written before the failure.
 */
#include "backoffice/posting/LossQuantities.h"

#include "backoffice/posting/StockInputs.h"
#include "backoffice/posting/StockLocks.h"
#include "platform/db/Connection.h"
#include "platform/db/Scale.h"

namespace tvx::posting {

Result<db::Params> updateCKLose(db::Connection &connection, const db::Params &params)
{
    using R = Result<db::Params>;
    const auto storeNo = textInput(params, QStringLiteral("StoreNo"));
    const auto billNo = textInput(params, QStringLiteral("ORderNo"));
    const auto add = flagInput(params, QStringLiteral("blnAdd"), {0, 1});
    for (const Status &s : {Status::of(storeNo), Status::of(billNo), Status::of(add)})
        if (!s)
            return R::failure(s.error());
    const auto lines = connection.query(
        QStringLiteral("SELECT d.SerialNo, d.GoodsNo, d.Quantity, g.GoodsNo AS KnownGoodsNo FROM CKLoseDetail d "
                       "LEFT JOIN JBGoods g ON g.GoodsNo = d.GoodsNo WHERE d.OrderNo = :OrderNo ORDER BY d.GoodsNo, d.SerialNo"),
        {{QStringLiteral("OrderNo"), *billNo}});
    if (!lines)
        return R::failure(lines.error());
    QStringList goods;
    // The whole bill is checked before the first lock or write. The LEFT JOIN keeps a line whose
    // goods are gone and gives it a null KnownGoodsNo; an inner join would drop that line without
    // a word.
    for (int row = 0; row < lines->rowCount(); ++row) {
        if (lines->value(row, QStringLiteral("KnownGoodsNo")).isNull())
            return R::failure(QStringLiteral("The goods \"%1\" of loss bill %2 does not exist; nothing was posted.")
                                  .arg(lines->value(row, QStringLiteral("GoodsNo")).toString(), *billNo));
        goods << lines->value(row, QStringLiteral("GoodsNo")).toString();
    }
    if (auto s = lockGoods(connection, goods); !s)
        return R::failure(s.error());
    for (int row = 0; row < lines->rowCount(); ++row) {
        const auto quantity = quantityValue(lines->value(row, QStringLiteral("Quantity")),
                                            QStringLiteral("line %1 of loss bill %2")
                                                .arg(lines->value(row, QStringLiteral("SerialNo")).toInt())
                                                .arg(*billNo));
        if (!quantity)
            return R::failure(quantity.error());
        // The stored sign survives: 2.5 moves the loss by 2.5 with blnAdd 1 and by -2.5 with 0,
        // while a line of -2.5 does the reverse.
        const double delta = db::roundToScale(*add == 1 ? *quantity : -*quantity, db::QuantityScale);
        // A missing stock row is created with Quantity 0, and an existing row keeps its Quantity,
        // so only LoseQty moves. Lines with the same goods add up because each runs its own
        // statement: 1.5 stored, then 2 and 0.5, gives 4.
        const auto moved = connection.execute(
            QStringLiteral("INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity, LoseQty) "
                           "VALUES (:StoreNo, :GoodsNo, 0, CAST(:Delta AS DECIMAL(18,3))) ON CONFLICT (StoreNo, GoodsNo) "
                           "DO UPDATE SET LoseQty = ROUND(COALESCE(CKCurrStore.LoseQty, 0) + excluded.LoseQty, 3)"),
            {{QStringLiteral("StoreNo"), *storeNo},
             {QStringLiteral("GoodsNo"), lines->value(row, QStringLiteral("GoodsNo"))},
             {QStringLiteral("Delta"), delta}});
        if (!moved)
            return R::failure(moved.error());
    }
    return db::Params{};
}

} // namespace tvx::posting
