/*
 * Changes the unit of a bill line and recomputes what depends on it. ChangeLineUnit reads the
 * goods' units, lets the chooser pick one, writes it into Unit and calls ApplyLineUnit, which
 * derives rate, unit price and unit quantity from the line and the goods. Both work on the data
 * set's current line and detach change handlers first, so that their own writes do not set off the
 * handlers they stand in for.
 */
#include "backoffice/bills/rules/lines/LineUnits.h"

#include "backoffice/bills/rules/lines/LineArithmetic.h"
#include "backoffice/bills/rules/lines/LineRow.h"
#include "backoffice/bills/rules/lines/LineWindow.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldHandlers.h"

namespace tvx::bills {

namespace {

const QString Unit = QStringLiteral("Unit");

// Two empty names do not match, so a line without a unit is not taken for goods whose base unit is
// blank.
bool same(const QString &a, const QString &b) { return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0; }

// The unit's own reference price in purchase and sales windows; elsewhere the base price.
double unitPrice(LineWindow window, double buy, double sale, double base)
{
    switch (window) {
    case LineWindow::Purchase:
        return buy;
    case LineWindow::Sales:
        return sale;
    case LineWindow::Transfer:
    case LineWindow::Other:
        break;
    }
    return base;
}

} // namespace

Result<std::optional<GoodsUnits>> ReadGoodsUnits(db::Connection &connection, const QString &goodsNo)
{
    using R = Result<std::optional<GoodsUnits>>;
    if (goodsNo.isEmpty())
        return std::optional<GoodsUnits>();
    auto rows = connection.query(QStringLiteral("SELECT BaseUnit, SmallUnit, BigUnit, SmallUnitQty, BigUnitQty, "
                                                "SUBRefPrice, SUSRefPrice, BUBRefPrice, BUSRefPrice "
                                                "FROM JBGoods WHERE GoodsNo = :g"),
                                 {{QStringLiteral("g"), goodsNo}});
    if (!rows)
        return R::failure(rows.error());
    // Unknown goods are no error: the caller gets an empty optional, the same as for an empty
    // goods number.
    if (rows->isEmpty())
        return std::optional<GoodsUnits>();
    const db::DataSet &g = *rows;
    GoodsUnits u;
    u.baseUnit = g.text(QStringLiteral("BaseUnit"));
    u.smallUnit = g.text(QStringLiteral("SmallUnit"));
    u.bigUnit = g.text(QStringLiteral("BigUnit"));
    // A null quantity or price reads as 0; for smallUnitQty that is the value ApplyLineUnit
    // refuses.
    u.smallUnitQty = g.value(QStringLiteral("SmallUnitQty")).toDouble();
    u.bigUnitQty = g.value(QStringLiteral("BigUnitQty")).toDouble();
    u.smallBuyPrice = g.value(QStringLiteral("SUBRefPrice")).toDouble();
    u.smallSalePrice = g.value(QStringLiteral("SUSRefPrice")).toDouble();
    u.bigBuyPrice = g.value(QStringLiteral("BUBRefPrice")).toDouble();
    u.bigSalePrice = g.value(QStringLiteral("BUSRefPrice")).toDouble();
    return std::optional<GoodsUnits>(u);
}

QStringList UnitChoices(const GoodsUnits &units)
{
    QStringList choices;
    for (const QString &name : {units.baseUnit, units.smallUnit, units.bigUnit})
        if (!name.isEmpty())
            choices << name;
    return choices;
}

Status ApplyLineUnit(LineArithmetic &arithmetic, const GoodsUnits &units)
{
    LineRow row = arithmetic.row();
    const QString unit = row.text(Unit);
    const LineWindow window = LineWindowOf(arithmetic.moduleNo());
    const double quantity = row.number(QStringLiteral("Quantity"));
    double price = row.number(QStringLiteral("Price"));
    double rate = 1.0;
    double unitQuantity = quantity;
    if (same(unit, units.baseUnit)) {
        // the base unit: rate 1, the base price
    } else if (same(unit, units.smallUnit)) {
        // Checked before the first write, so a refusal here leaves rate, prices and quantities as
        // they were.
        if (units.smallUnitQty <= 0.0)
            return Status::failure(QString::fromLatin1(ZeroUnitRateText));
        rate = units.smallUnitQty;
        price = unitPrice(window, units.smallBuyPrice, units.smallSalePrice, price);
        // Small units multiply: with 12 small units per base unit, a quantity of 5 becomes 60 at
        // rate 12.
        unitQuantity = quantity * rate;
    } else if (same(unit, units.bigUnit) && row.number(QStringLiteral("BigUnitQty")) > 0.0) {
        // The line's own quantity per big unit, the one its quantities were converted with.
        const double perBig = row.number(QStringLiteral("BigUnitQty"));
        // Big units divide: with 24 base units per big unit, a quantity of 48 becomes 2 at rate
        // 1/24.
        rate = 1.0 / perBig;
        price = unitPrice(window, units.bigBuyPrice, units.bigSalePrice, price);
        unitQuantity = quantity / perBig;
    } else {
        // A unit that matches none of the three, or a big unit on a line without a positive
        // BigUnitQty, is a success with nothing written.
        return {};
    }
    // The writes below touch columns the arithmetic listens to. With the handlers detached, the
    // arithmetic is started once, by the explicit call for UnitPrice, after rate and price are
    // both in place.
    const auto guard = arithmetic.handlers().detach(LineArithmetic::WiredColumns());
    row.put(QStringLiteral("UnitRate"), rate);
    row.put(QStringLiteral("UnitPrice"), price);
    if (!row.status())
        return row.status();
    // Run for the unit price even when it kept its value: the base price follows the new rate.
    if (Status st = arithmetic.lineFieldChanged(QStringLiteral("UnitPrice")); !st)
        return st;
    // The quantity stays what it is; only its text in the new unit changes.
    row.put(QStringLiteral("UnitQuantity"), unitQuantity);
    // UnitQuantity is read back so the text shows the rounded value: 1 base unit at 12 per big
    // unit is stored as 0.083, and MixUnit starts with "0.083".
    row.putValue(QStringLiteral("MixUnit"), NumberText(row.number(QStringLiteral("UnitQuantity"))) + unit);
    return row.status();
}

Status ChangeLineUnit(LineArithmetic &arithmetic, db::Connection &connection, const UnitChooser &choose,
                      const QVariant &previousUnit)
{
    db::DataSet &lines = arithmetic.lines();
    // This runs as the handler of Unit, so writing Unit with the handler still attached would
    // enter it again and ask the operator twice.
    const auto guard = arithmetic.handlers().detach({Unit});
    const auto units = ReadGoodsUnits(connection, lines.text(QStringLiteral("GoodsNo")));
    if (!units)
        return Status::of(units);
    if (!*units)
        return {};
    const std::optional<QString> chosen = choose(UnitChoices(**units));
    // Shared by the three ways out after the chooser was asked: nothing chosen, unit not taken by
    // the column, unit refused by ApplyLineUnit.
    const auto putBack = [&] {
        const bool restored = lines.setValue(Unit, previousUnit);
        ignoreResult(restored, "the unit came from this very column");
    };
    if (!chosen) {
        putBack();
        return {};
    }
    if (!lines.setValue(Unit, *chosen)) {
        putBack();
        return Status::failure(QStringLiteral("The line does not take the unit %1.").arg(*chosen));
    }
    if (Status st = ApplyLineUnit(arithmetic, **units); !st) {
        putBack();
        return st;
    }
    return {};
}

} // namespace tvx::bills
