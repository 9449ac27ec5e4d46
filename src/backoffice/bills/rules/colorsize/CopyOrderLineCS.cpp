/*
 * Turns the colour/size rows of one source-order line into rows of a new bill line, each carrying
 * the quantity still open. Source rows are picked by SerialNo and only read; the new ones go
 * through append, setValue and post on dest. The first failure ends the copy, and rows posted
 * before it stay in dest.
 */
#include "backoffice/bills/rules/colorsize/CopyOrderLineCS.h"

#include "platform/db/Scale.h"

namespace tvx::bills {

Result<double> CopyOrderLineCS(const CSCopyTarget &target, const db::DataSet &source, db::DataSet &dest)
{
    if (Status st = dest.post(); !st)
        return Result<double>::failure(st.error());
    const QString doneField =
        source.hasField(QStringLiteral("OutStoreQty")) ? QStringLiteral("OutStoreQty") : QStringLiteral("InStoreQty");
    double total = 0;
    for (int row = 0; row < source.rowCount(); ++row) {
        if (source.value(row, QStringLiteral("SerialNo")).toInt() != target.sourceSerialNo)
            continue;
        // Quantity 10 with 4 done gives 6; with 12 done it gives -2, which is copied as well and
        // lowers the total. Rounding removes the binary remainder of the subtraction.
        const double open = db::roundToScale(source.value(row, QStringLiteral("Quantity")).toDouble()
                                                 - source.value(row, doneField).toDouble(),
                                             db::QuantityScale);
        if (!dest.append())
            return Result<double>::failure(QStringLiteral("A colour/size row could not be added."));
        dest.setValue(QStringLiteral("OrderNo"), target.billNo);
        dest.setValue(QStringLiteral("SerialNo"), target.destSerialNo);
        if (dest.hasField(QStringLiteral("GoodsNo")))
            dest.setValue(QStringLiteral("GoodsNo"), target.goodsNo);
        for (const QString &field :
             {QStringLiteral("ColorNo"), QStringLiteral("ColorName"), QStringLiteral("SizeNo"), QStringLiteral("SizeName")})
            if (dest.hasField(field) && source.hasField(field))
                dest.setValue(field, source.value(row, field));
        dest.setValue(QStringLiteral("Quantity"), open);
        if (Status st = dest.post(); !st)
            return Result<double>::failure(st.error());
        total += open;
    }
    // Adding rounded doubles can bring a remainder back (0.1 + 0.2), so the sum is rounded again.
    return db::roundToScale(total, db::QuantityScale);
}

} // namespace tvx::bills
