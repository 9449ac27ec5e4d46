/*
 * Gives a bill line whose goods has no colours or sizes a single row in the colour/size data set,
 * so that its quantity is found there too. It works on the current line: the first row with its
 * SerialNo is updated, and only when there is none is a row appended, so a repeated call adds no
 * second one. Either way the current row of colorSizes moves to that row.
 */
#include "backoffice/bills/rules/colorsize/PlainGoodsCSRow.h"

#include "backoffice/masterdata/rules/ColorSizeTables.h"

namespace tvx::bills {

Status KeepPlainGoodsCSRow(const db::DataSet &lines, db::DataSet &colorSizes)
{
    // A line whose options are not known yet is not taken for a plain one.
    const QVariant options = lines.value(QStringLiteral("CSOptions"));
    // The null test is needed because a null option converts to 0 and would pass for a plain line.
    if (lines.text(QStringLiteral("GoodsNo")).isEmpty() || options.isNull() || options.toInt() != 0)
        return {};
    // An edit pending on another row is posted before the current row changes.
    if (Status st = colorSizes.post(); !st)
        return st;
    const int serialNo = lines.value(QStringLiteral("SerialNo")).toInt();
    const QVariant quantity = lines.value(QStringLiteral("Quantity"));
    // A counted line keeps its book and counted quantity on the row as well.
    const auto copyCounts = [&] {
        // A field is written only when both data sets have it; a null count becomes 0.
        for (const QString &field : {QStringLiteral("AccountQuantity"), QStringLiteral("RealQuantity")})
            if (lines.hasField(field) && colorSizes.hasField(field))
                colorSizes.setValue(field, lines.value(field).toDouble());
    };
    const int serial = colorSizes.fieldIndex(QStringLiteral("SerialNo"));
    int found = -1;
    for (int row = 0; row < colorSizes.rowCount() && found < 0; ++row)
        if (colorSizes.valueAt(row, serial).toInt() == serialNo)
            found = row;
    if (found >= 0) {
        colorSizes.setCurrentRow(found);
        colorSizes.setValue(QStringLiteral("Quantity"), quantity.toDouble());
        copyCounts();
        return colorSizes.post();
    }
    // One reserved number serves as both colour and size.
    const QString none = QLatin1String(masterdata::SystemColorSizeNo);
    if (!colorSizes.append())
        return Status::failure(QStringLiteral("The colour/size row of the line could not be added."));
    colorSizes.setValue(QStringLiteral("OrderNo"), lines.value(QStringLiteral("OrderNo")));
    colorSizes.setValue(QStringLiteral("SerialNo"), serialNo);
    colorSizes.setValue(QStringLiteral("ColorNo"), none);
    colorSizes.setValue(QStringLiteral("SizeNo"), none);
    if (colorSizes.hasField(QStringLiteral("ColorName")))
        colorSizes.setValue(QStringLiteral("ColorName"), QLatin1String(NonColorName));
    if (colorSizes.hasField(QStringLiteral("SizeName")))
        colorSizes.setValue(QStringLiteral("SizeName"), QLatin1String(NonSizeName));
    colorSizes.setValue(QStringLiteral("Quantity"), quantity.toDouble());
    copyCounts();
    return colorSizes.post();
}

} // namespace tvx::bills
