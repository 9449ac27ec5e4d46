/*
 * Keeps the component lines of an assembly bill in step with its header goods and quantity.
 * ReadComponents fetches the component list of one assembled goods, FillComponentLines turns it
 * into bill lines, ScaleComponents multiplies those lines when the header quantity changes, and
 * AssemblyHeaderTotals sums the line costs back into the header. Filling and scaling both go
 * through setCost, so a line's quantity and cost amount change together.
 */
#include "backoffice/stock/rules/assembly/ComponentLines.h"

#include "platform/db/Connection.h"
#include "platform/db/Scale.h"
#include "shared/routines/DataSetRoutines.h"

namespace tvx::stock {

namespace {

const QString Quantity = QStringLiteral("Quantity");
const QString CKPrice = QStringLiteral("CKPrice");
const QString CKAmount = QStringLiteral("CKAmount");
const QString SerialNo = QStringLiteral("SerialNo");

// Works on the current row. The amount is computed from the rounded quantity, so it agrees with
// the quantity stored in the line and not with the raw product.
Status setCost(db::DataSet &lines, double quantity)
{
    const double rounded = db::roundToScale(quantity, db::QuantityScale);
    lines.setValue(Quantity, rounded);
    lines.setValue(CKAmount, db::roundToScale(rounded * lines.value(CKPrice).toDouble(), db::AmountScale));
    return lines.post();
}

} // namespace

Result<db::DataSet> ReadComponents(db::Connection &connection, const QString &goodsNo)
{
    using R = Result<db::DataSet>;
    const db::Params key{{QStringLiteral("GoodsNo"), goodsNo}};
    // A null CombineFlag counts as 0, so such goods are refused like goods that are plainly not
    // assembled.
    const auto goods = connection.query(
        QStringLiteral("SELECT GoodsName, COALESCE(CombineFlag, 0) AS CombineFlag FROM JBGoods WHERE GoodsNo = :GoodsNo"), key);
    if (!goods)
        return R::failure(goods.error());
    if (goods->isEmpty())
        return R::failure(QStringLiteral("The goods %1 does not exist.").arg(goodsNo));
    const QString name = goods->value(0, QStringLiteral("GoodsName")).toString();
    if (goods->value(0, QStringLiteral("CombineFlag")).toInt() != 1)
        return R::failure(QStringLiteral("The goods \"%1\" is not an assembled goods.").arg(name));
    auto components = connection.query(
        QStringLiteral("SELECT c.CGoodsNo, c.Quantity, g.GoodsCode, g.GoodsName, g.BarCode, g.Model, g.BaseUnit, "
                       "g.CostPrice, g.CSOptions FROM JBGoodsCombine c JOIN JBGoods g ON g.GoodsNo = c.CGoodsNo "
                       "WHERE c.GoodsNo = :GoodsNo ORDER BY g.GoodsCode"),
        key);
    if (!components)
        return R::failure(components.error());
    if (components->isEmpty())
        return R::failure(
            QStringLiteral("The goods \"%1\" has no components; list them with the goods before it is assembled or taken apart.")
                .arg(name));
    return components;
}

Status FillComponentLines(db::DataSet &lines, db::DataSet &colorSizes, const db::DataSet &components)
{
    // The colour/size rows are cleared along with the lines, since they would otherwise describe
    // lines that are gone.
    frame::ClearDataSet(lines);
    frame::ClearDataSet(colorSizes);
    int serialNo = 0;
    for (int row = 0; row < components.rowCount(); ++row) {
        if (!lines.append())
            return Status::failure(QStringLiteral("The component lines could not be added."));
        // The window numbers its lines as they are appended; elsewhere they count from 1.
        if (lines.isNull(SerialNo))
            lines.setValue(SerialNo, ++serialNo);
        lines.setValue(QStringLiteral("GoodsNo"), components.value(row, QStringLiteral("CGoodsNo")));
        for (const QString &field : {QStringLiteral("GoodsCode"), QStringLiteral("GoodsName"), QStringLiteral("BarCode"),
                                    QStringLiteral("Model"), QStringLiteral("BaseUnit"), QStringLiteral("CSOptions")})
            if (lines.hasField(field))
                lines.setValue(field, components.value(row, field));
        // The line is entered in the base unit, so its rate is 1 and the component quantity goes
        // in unconverted.
        lines.setValue(QStringLiteral("Unit"), components.value(row, QStringLiteral("BaseUnit")));
        lines.setValue(QStringLiteral("UnitRate"), 1);
        // The price has to be set before setCost, which reads it from the row to work out the
        // amount.
        lines.setValue(CKPrice, db::roundToScale(components.value(row, QStringLiteral("CostPrice")).toDouble(), db::PriceScale));
        if (Status st = setCost(lines, components.value(row, Quantity).toDouble()); !st)
            return st;
    }
    lines.first();
    return {};
}

Status ScaleComponents(db::DataSet &lines, db::DataSet &colorSizes, double oldQuantity, double newQuantity)
{
    if (db::equalAtScale(oldQuantity, 0, db::QuantityScale))
        return {};
    // Going from 2 to 5 gives a factor of 2.5, so a line of 4 becomes 10. The colour/size rows and
    // the lines use the same factor, but each row is rounded on its own.
    const double factor = newQuantity / oldQuantity;
    // A pending edit is posted before the loop moves the current row away from it.
    if (Status st = colorSizes.post(); !st)
        return st;
    for (int row = 0; row < colorSizes.rowCount(); ++row) {
        colorSizes.setCurrentRow(row);
        colorSizes.setValue(Quantity, db::roundToScale(colorSizes.value(Quantity).toDouble() * factor, db::QuantityScale));
        if (Status st = colorSizes.post(); !st)
            return st;
    }
    for (int row = 0; row < lines.rowCount(); ++row) {
        lines.setCurrentRow(row);
        if (lines.text(QStringLiteral("GoodsNo")).isEmpty())
            continue;
        if (Status st = setCost(lines, lines.value(Quantity).toDouble() * factor); !st)
            return st;
    }
    lines.first();
    return {};
}

Status AssemblyHeaderTotals(db::DataSet &header, const db::DataSet &lines)
{
    if (header.isEmpty())
        return {};
    header.first();
    const double quantity = header.value(Quantity).toDouble();
    if (db::equalAtScale(quantity, 0, db::QuantityScale))
        return {};
    double amount = 0;
    for (int row = 0; row < lines.rowCount(); ++row)
        amount += lines.value(row, CKAmount).toDouble();
    header.setValue(CKAmount, db::roundToScale(amount, db::AmountScale));
    // Divides the unrounded total, not the stored CKAmount: line amounts of 30 and 20 with a
    // quantity of 4 give an amount of 50 and a price of 12.5.
    header.setValue(CKPrice, db::roundToScale(amount / quantity, db::PriceScale));
    return header.post();
}

} // namespace tvx::stock
