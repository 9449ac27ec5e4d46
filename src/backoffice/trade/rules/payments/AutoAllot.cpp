/*
 * Spreads one amount over payment lines in row order, writing NowCollated as it goes and handing
 * back the remainder.
 */
#include "backoffice/trade/rules/payments/AutoAllot.h"

#include "backoffice/trade/rules/payments/PayBillTexts.h"
#include "platform/db/DataSet.h"
#include "platform/db/Scale.h"

#include <cmath>

namespace tvx::trade {

Result<double> AutoAllot(posting::TradeSide side, db::DataSet &lines, double amount)
{
    const auto round4 = [](double value) { return db::roundToScale(value, db::AmountScale); };
    double left = round4(amount);
    if (left == 0.0)
        return Result<double>::failure(payBillTexts(side).noAmount);
    for (int row = 0; row < lines.rowCount(); ++row) {
        if (lines.value(row, QStringLiteral("PayOrderNo")).toString().isEmpty())
            continue;
        // The reads and writes by column name below act on the current row.
        lines.setCurrentRow(row);
        const double need = lines.value(QStringLiteral("NeedPayAmount")).toDouble();
        const double real = lines.value(QStringLiteral("RealPayAmount")).toDouble();
        double allotted = 0.0;
        if (left != 0.0) {
            // With 100 to allot and open parts of 60, 70 and 20, the lines get 60, then 40 because
            // 70 exceeds the 40 left, then 0.
            if (round4(std::abs(need) - std::abs(real)) > std::abs(left)) {
                allotted = left;
                left = 0.0;
            } else {
                allotted = round4(need - real);
                // Rounding after the subtraction lets the rest reach exactly 0.0, which the test
                // above relies on.
                left = round4(left - allotted);
            }
        }
        lines.setValue(QStringLiteral("NowCollated"), allotted);
        if (Status st = lines.post(); !st)
            return Result<double>::failure(st.error());
    }
    lines.first();
    return left;
}

} // namespace tvx::trade
