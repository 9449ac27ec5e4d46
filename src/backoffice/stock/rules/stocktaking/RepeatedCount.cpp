/*
 * Folds two bill lines of the same goods into one. EarlierLineOfGoods finds the other row, and
 * MergeRepeatedCount then carries out the choice made for the pair. Rows come in as indexes but
 * are turned into serial numbers at once, because a removal can shift the indexes. When adding,
 * the colour/size counts move first, then the line total, and the earlier line goes last.
 */
#include "backoffice/stock/rules/stocktaking/RepeatedCount.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/stock/rules/stocktaking/CountLines.h"

namespace tvx::stock {

namespace {

const QString GoodsNo = QStringLiteral("GoodsNo");
const QString SerialNo = QStringLiteral("SerialNo");
const QString Real = QStringLiteral("RealQuantity");

int rowOfColorSize(const db::DataSet &colorSizes, int serialNo, const QVariant &colorNo, const QVariant &sizeNo)
{
    for (int row = 0; row < colorSizes.rowCount(); ++row)
        if (colorSizes.value(row, SerialNo).toInt() == serialNo
            && colorSizes.value(row, QStringLiteral("ColorNo")).toString() == colorNo.toString()
            && colorSizes.value(row, QStringLiteral("SizeNo")).toString() == sizeNo.toString())
            return row;
    return -1;
}

// Adds the counted quantities of the earlier line's colour/size rows to the new line's.
Status addColorSizeCounts(db::DataSet &colorSizes, int target, int source)
{
    // Reads from a copy, since the loop appends to and edits colorSizes itself.
    const db::DataSet sourceRows = colorSizes;
    for (int row = 0; row < sourceRows.rowCount(); ++row) {
        if (sourceRows.value(row, SerialNo).toInt() != source)
            continue;
        const QVariant colorNo = sourceRows.value(row, QStringLiteral("ColorNo"));
        const QVariant sizeNo = sourceRows.value(row, QStringLiteral("SizeNo"));
        const double counted = sourceRows.value(row, Real).toDouble();
        const int found = rowOfColorSize(colorSizes, target, colorNo, sizeNo);
        // If the earlier line has red/M 3 and the new one red/M 2, the row becomes 5; a red/L 4
        // found only on the earlier line is appended under the new serial number.
        if (found >= 0) {
            colorSizes.setCurrentRow(found);
            colorSizes.setValue(Real, colorSizes.value(Real).toDouble() + counted);
        } else {
            if (!colorSizes.append())
                return Status::failure(QStringLiteral("The colour/size rows of the line could not be merged."));
            // This copies the earlier line's SerialNo too, so the target's number has to be set
            // after the loop.
            for (const QString &field : colorSizes.fieldNames())
                colorSizes.setValue(field, sourceRows.value(row, field));
            colorSizes.setValue(SerialNo, target);
        }
        if (Status st = colorSizes.post(); !st)
            return st;
    }
    return {};
}

Status removeLine(bills::BillDocument &bill, int serialNo)
{
    if (!bill.lines.locate(SerialNo, serialNo))
        return Status::failure(QStringLiteral("Line %1 is no longer in the bill.").arg(serialNo));
    bill.removeCurrentLine();
    return {};
}

} // namespace

int EarlierLineOfGoods(const bills::BillDocument &bill, int row)
{
    const QString goodsNo = bill.lines.value(row, GoodsNo).toString();
    // Lines without goods would otherwise match each other as repeats.
    if (goodsNo.isEmpty())
        return -1;
    // The first match from the top wins and may lie below `row`: for row 0 with the same goods in
    // row 3 the result is 3.
    for (int other = 0; other < bill.lines.rowCount(); ++other)
        if (other != row && bill.lines.value(other, GoodsNo).toString() == goodsNo)
            return other;
    return -1;
}

Status MergeRepeatedCount(bills::BillDocument &bill, int row, int earlier, RepeatedCount choice)
{
    db::DataSet &lines = bill.lines;
    if (Status st = lines.post(); !st)
        return st;
    const int newSerial = lines.value(row, SerialNo).toInt();
    const int earlierSerial = lines.value(earlier, SerialNo).toInt();
    if (choice == RepeatedCount::Cancel)
        return removeLine(bill, newSerial);
    if (choice == RepeatedCount::AddToEarlier) {
        if (Status st = addColorSizeCounts(bill.colorSizes, newSerial, earlierSerial); !st)
            return st;
        // The line total gets the same addition as its colour/size rows, 2 + 5 = 7, before
        // RecountLine works from both.
        const double earlierCount = lines.value(earlier, Real).toDouble();
        lines.setCurrentRow(row);
        lines.setValue(Real, lines.value(Real).toDouble() + earlierCount);
        if (Status st = RecountLine(lines, bill.colorSizes); !st)
            return st;
        if (Status st = lines.post(); !st)
            return st;
    }
    // Both adding and overwriting end here; locating the new line afterwards makes the surviving
    // line the current one.
    if (Status st = removeLine(bill, earlierSerial); !st)
        return st;
    if (!lines.locate(SerialNo, newSerial))
        return Status::failure(QStringLiteral("Line %1 is no longer in the bill.").arg(newSerial));
    return {};
}

} // namespace tvx::stock
