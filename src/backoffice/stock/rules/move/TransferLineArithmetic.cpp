/*
 * Keeps a transfer line consistent while it is edited: a changed quantity first updates its
 * counterpart, then both amounts are worked out again from the base quantity.
 */
#include "backoffice/stock/rules/move/TransferLineArithmetic.h"

#include "backoffice/bills/rules/lines/LineArithmetic.h"
#include "platform/db/Scale.h"

#include <cmath>

namespace tvx::stock {

using enum bills::LineColumn;

Status TransferLineChanged(bills::LineRow &row, bills::LineColumn changed)
{
    if (changed == UnitQuantity || changed == Quantity) {
        // A line without a unit rate counts its quantity in base units.
        const double rate = row.isNull(UnitRate) ? 1.0 : row.number(UnitRate);
        // Refused before either quantity is written, because the rate is a divisor below.
        if (db::equalAtScale(rate, 0.0, db::QuantityScale) || !std::isfinite(rate))
            return Status::failure(QString::fromLatin1(bills::ZeroUnitRateText));
        // At a rate of 12, a unit quantity of 24 gives a quantity of 2, and a quantity of 3 gives
        // a unit quantity of 36.
        if (changed == UnitQuantity)
            row.put(Quantity, row.number(UnitQuantity) / rate);
        else
            row.put(UnitQuantity, row.number(Quantity) * rate);
        row.putValue(MixUnit, bills::NumberText(row.number(UnitQuantity)) + row.text(Unit));
    }
    row.put(Amount, row.number(Quantity) * row.number(Price));
    row.put(CKAmount, row.number(Quantity) * row.number(CKPrice));
    return row.status();
}

const QList<bills::LineColumn> &TransferLineColumns()
{
    static const QList<bills::LineColumn> columns{UnitQuantity, Quantity, Price, CKPrice};
    return columns;
}

} // namespace tvx::stock
