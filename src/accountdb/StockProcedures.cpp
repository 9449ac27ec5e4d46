/*
 * Keeps the stock quantities per warehouse and goods, or per warehouse, goods, colour and size,
 * and the average cost price of the goods. Both stock procedures build a StockRow from the inputs
 * and hand it to post, which changes the quantity in a single statement; they differ in table,
 * keys and outputs. A refused move is a successful result with a flag, while a database error is a
 * failure. No transaction is opened here, so calls that belong together need one from the caller.
 */
#include "accountdb/StockProcedures.h"

#include "accountdb/ProcedureInput.h"
#include "platform/db/Connection.h"
#include "platform/db/Scale.h"

#include <QStringList>

namespace tvx::accountdb {

namespace {

double number(const db::Params &params, const QString &name) { return procedureInput(params, name).toDouble(); }

bool movesOut(const db::Params &params) { return procedureInput(params, QStringLiteral("InOutFlag")).toInt() == 1; }

// One stock row: its table and the key columns that name it.
struct StockRow {
    QString table;
    QStringList keys;
    db::Params values;

    // The keys StoreNo and GoodsNo give "StoreNo = :StoreNo AND GoodsNo = :GoodsNo"; the
    // placeholders carry the names under which stockRow stores the values.
    QString where() const
    {
        QStringList parts;
        for (const QString &k : keys)
            parts << k + QStringLiteral(" = :") + k;
        return parts.join(QStringLiteral(" AND "));
    }
};

StockRow stockRow(const QString &table, const QStringList &keys, const db::Params &params)
{
    StockRow row{table, keys, {}};
    for (const QString &k : keys)
        row.values.set(k, procedureInput(params, k).toString());
    return row;
}

Result<double> quantityOf(db::Connection &connection, const StockRow &row)
{
    const auto q = connection.scalar(QStringLiteral("SELECT Quantity FROM %1 WHERE %2").arg(row.table, row.where()),
                                     row.values);
    if (!q)
        return Result<double>::failure(q.error());
    return q->toDouble();
}

// Posts the quantity; true when the move was refused because it would leave less than nothing.
Result<bool> post(db::Connection &connection, const StockRow &row, const db::Params &params)
{
    const double quantity = db::roundToScale(number(params, QStringLiteral("Quantity")), db::QuantityScale);
    const double delta = movesOut(params) ? -quantity : quantity;
    const bool refuseNegative = procedureInput(params, QStringLiteral("NegInFlag")).toInt() == 1;
    db::Params values = row.values;
    values.set(QStringLiteral("Delta"), delta);
    // The sign of the change decides, not the direction flag: a negative quantity moved in is
    // guarded too. A move out without the guard goes to the upsert below and may leave the stock
    // negative.
    if (delta < 0 && refuseNegative) {
        const QString added = QStringLiteral("ROUND(COALESCE(Quantity, 0) + CAST(:Delta AS DECIMAL(18,3)), 3)");
        // Test and change are one statement, so no other posting can slip between them. With 5 in
        // stock, moving out 7 gives -2, the condition fails and no row is updated; a missing row
        // updates none either, so both count as refused.
        const auto updated = connection.execute(QStringLiteral("UPDATE %1 SET Quantity = %2 WHERE %3 AND %2 >= 0")
                                                    .arg(row.table, added, row.where()),
                                                values);
        if (!updated)
            return Result<bool>::failure(updated.error());
        return *updated == 0;
    }
    const QString columns = row.keys.join(QStringLiteral(", "));
    const QString placeholders = QLatin1Char(':') + row.keys.join(QStringLiteral(", :"));
    // ON CONFLICT needs a unique index on exactly these key columns. A new row starts at the
    // change itself, even below zero; an existing 5 with a change of 2.5 becomes 7.5.
    const auto upserted = connection.execute(
        QStringLiteral("INSERT INTO %1 (%2, Quantity) VALUES (%3, CAST(:Delta AS DECIMAL(18,3))) ON CONFLICT (%2) "
                       "DO UPDATE SET Quantity = ROUND(COALESCE(%1.Quantity, 0) + excluded.Quantity, 3)")
            .arg(row.table, columns, placeholders),
        values);
    if (!upserted)
        return Result<bool>::failure(upserted.error());
    return false;
}

} // namespace

Result<db::Params> inOutCurrStock(db::Connection &connection, const db::Params &params)
{
    using R = Result<db::Params>;
    const StockRow row = stockRow(QStringLiteral("CKCurrStore"), {QStringLiteral("StoreNo"), QStringLiteral("GoodsNo")}, params);
    const auto refused = post(connection, row, params);
    // This tests whether the statement failed; the refusal is the value inside, read as *refused
    // below.
    if (!refused)
        return R::failure(refused.error());
    const auto quantity = quantityOf(connection, row);
    if (!quantity)
        return R::failure(quantity.error());
    return db::Params{{QStringLiteral("ReturnMsg"), *refused ? 1 : 0}, {QStringLiteral("ReturnQty"), *quantity}};
}

Result<db::Params> inOutCurrStockCS(db::Connection &connection, const db::Params &params)
{
    using R = Result<db::Params>;
    const StockRow row = stockRow(QStringLiteral("CKCurrStoreCS"),
                                  {QStringLiteral("StoreNo"), QStringLiteral("GoodsNo"), QStringLiteral("ColorNo"),
                                   QStringLiteral("SizeNo")},
                                  params);
    const auto refused = post(connection, row, params);
    if (!refused)
        return R::failure(refused.error());
    return db::Params{{QStringLiteral("RetValue"), *refused ? -1 : 0}};
}

Result<db::Params> updateCostPrice(db::Connection &connection, const db::Params &params)
{
    using R = Result<db::Params>;
    const QString goodsNo = procedureInput(params, QStringLiteral("GoodsNo")).toString();
    const db::Params goods{{QStringLiteral("GoodsNo"), goodsNo}};
    // On PostgreSQL the goods row stays locked until the caller commits, so concurrent
    // postings of the goods recompute its cost one after the other.
    const auto held = connection.query(
        QStringLiteral("SELECT g.CostPrice, (SELECT SUM(s.Quantity) FROM CKCurrStore s WHERE s.GoodsNo = g.GoodsNo) "
                       "AS Stock FROM JBGoods g WHERE g.GoodsNo = :GoodsNo%1")
            .arg(connection.kind() == db::ServerKind::Postgres ? QStringLiteral(" FOR UPDATE OF g") : QString()),
        goods);
    if (!held)
        return R::failure(held.error());
    // Unknown goods are no error: nothing is updated and the result is empty.
    if (held->isEmpty())
        return db::Params{};
    // The sum is null when the goods have no stock row, and converts to 0. It is taken as the
    // stock before this movement, so posting the same quantity to CKCurrStore first would count it
    // twice.
    const double stock = held->value(0, QStringLiteral("Stock")).toDouble();
    const double cost = held->value(0, QStringLiteral("CostPrice")).toDouble();
    const double quantity = db::roundToScale(number(params, QStringLiteral("BuyQty")), db::QuantityScale);
    const double price = db::roundToScale(number(params, QStringLiteral("BuyPrice")), db::PriceScale);
    const double sign = movesOut(params) ? -1.0 : 1.0;
    const double remaining = db::roundToScale(stock + sign * quantity, db::QuantityScale);
    double newCost = cost;
    // 10 in stock at 2 plus 5 bought at 3.5 gives (20 + 17.5) / 15 = 2.5; taking 4 out at 3.5
    // instead gives (20 - 14) / 6 = 1. The test also keeps the divisor above zero; a move out that
    // leaves nothing keeps the old cost.
    if (remaining > 0)
        newCost = db::roundToScale((stock * cost + sign * quantity * price) / remaining, db::PriceScale);
    else if (sign > 0)
        newCost = price;
    const auto updated = connection.execute(QStringLiteral("UPDATE JBGoods SET CostPrice = :CostPrice WHERE GoodsNo = :GoodsNo"),
                                            {{QStringLiteral("CostPrice"), newCost}, {QStringLiteral("GoodsNo"), goodsNo}});
    if (!updated)
        return R::failure(updated.error());
    return db::Params{};
}

} // namespace tvx::accountdb
