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
    const double value = QLocale::c().toDouble(typed, &ok);
    if (!ok || !std::isfinite(value))
        return R::failure(QString::fromUtf8(NotANumberText));
    return std::optional<double>(value);
}

Status ApplyWholeBillDiscount(db::DataSet &lines, double discount)
{
    const QString goodsNo = QStringLiteral("GoodsNo");
    for (bool more = lines.first(); more && !lines.eof(); more = lines.next()) {
        if (lines.text(goodsNo).isEmpty())
            break;
        if (!lines.setValue(QStringLiteral("Discount"), discount))
            return Status::failure(QStringLiteral("The line does not take the discount %1.").arg(discount));
        if (Status st = lines.post(); !st)
            return st;
    }
    return {};
}

} // namespace tvx::bills
