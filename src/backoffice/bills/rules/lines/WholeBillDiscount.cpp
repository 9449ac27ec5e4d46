/*
 * Parses the discount typed for a whole bill and writes it line by line, moving the data set's
 * cursor as it goes.
 */
#include "backoffice/bills/rules/lines/WholeBillDiscount.h"

#include "platform/db/DataSet.h"

#include <QLocale>

#include <cmath>

namespace tvx::bills {

Result<std::optional<double>> ParseWholeBillDiscount(const QString &text)
{
    using R = Result<std::optional<double>>;
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::optional<double>();
    bool ok = false;
    // The C locale makes the point the decimal sign on every system; the finite check rejects
    // "inf" and "nan", which the conversion accepts.
    const double value = QLocale::c().toDouble(typed, &ok);
    if (!ok || !std::isfinite(value))
        return R::failure(QString::fromUtf8(NotANumberText));
    return std::optional<double>(value);
}

Status ApplyWholeBillDiscount(db::DataSet &lines, double discount)
{
    const int goodsNo = lines.fieldIndex(QStringLiteral("GoodsNo"));
    const int column = lines.fieldIndex(QStringLiteral("Discount"));
    if (goodsNo < 0 || column < 0)
        return Status::failure(QStringLiteral("The lines have no goods or no discount."));
    for (bool more = lines.first(); more && !lines.eof(); more = lines.next()) {
        if (lines.valueAt(lines.currentRow(), goodsNo).toString().isEmpty())
            break;
        if (!lines.setValue(column, discount))
            return Status::failure(QStringLiteral("The line does not take the discount %1.").arg(discount));
        // Each line is posted before the cursor moves on. A failure ends the run there, and lines
        // already posted keep the new discount.
        if (Status st = lines.post(); !st)
            return st;
    }
    return {};
}

} // namespace tvx::bills
