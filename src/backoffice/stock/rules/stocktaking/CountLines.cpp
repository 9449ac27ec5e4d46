/*
 * Fills and recalculates the quantities of one count line together with its colour/size rows. Both
 * functions work on the current row of the lines and find the colour/size rows by SerialNo, so the
 * caller has to place the cursor first. Filling ends with a recount, which gives new and edited
 * lines the same difference arithmetic. The changed line itself is not posted here; that stays
 * with the caller.
 */
#include "backoffice/stock/rules/stocktaking/CountLines.h"

#include "platform/db/Connection.h"
#include "platform/db/Scale.h"

namespace tvx::stock {

namespace {

const QString SerialNo = QStringLiteral("SerialNo");
const QString Account = QStringLiteral("AccountQuantity");
const QString Real = QStringLiteral("RealQuantity");
const QString Quantity = QStringLiteral("Quantity");

// Visible rows of the line's colour/size rows, last first so that deleting keeps the others'
// positions.
QList<int> rowsOfLine(const db::DataSet &colorSizes, int serialNo)
{
    QList<int> rows;
    const int serial = colorSizes.fieldIndex(SerialNo);
    for (int row = colorSizes.rowCount() - 1; row >= 0; --row)
        if (colorSizes.valueAt(row, serial).toInt() == serialNo)
            rows << row;
    return rows;
}

} // namespace

Result<double> FillBookQuantity(db::Connection &connection, const QString &storeNo, db::DataSet &lines,
                                db::DataSet &colorSizes)
{
    const QString goodsNo = lines.text(QStringLiteral("GoodsNo"));
    const int serialNo = lines.value(SerialNo).toInt();
    const db::Params key{{QStringLiteral("StoreNo"), storeNo}, {QStringLiteral("GoodsNo"), goodsNo}};
    // Queried before anything is removed, so a failed query leaves the earlier colour/size rows in
    // place.
    const auto stock = connection.query(QStringLiteral("SELECT ColorNo, SizeNo, Quantity FROM CKCurrStoreCS "
                                                       "WHERE StoreNo = :StoreNo AND GoodsNo = :GoodsNo ORDER BY ColorNo, SizeNo"),
                                        key);
    if (!stock)
        return Result<double>::failure(stock.error());
    // Finishes an edit still pending on a colour/size row before row positions are collected for
    // deletion.
    if (Status st = colorSizes.post(); !st)
        return Result<double>::failure(st.error());
    for (int row : rowsOfLine(colorSizes, serialNo)) {
        colorSizes.setCurrentRow(row);
        colorSizes.deleteCurrent();
    }
    // With stock of 3 and 5 in two sizes, two rows are added with differences of -3 and -5, and
    // the line is booked at 8.
    double book = 0;
    for (int row = 0; row < stock->rowCount(); ++row) {
        const double quantity = stock->value(row, Quantity).toDouble();
        if (!colorSizes.append())
            return Result<double>::failure(QStringLiteral("The colour/size rows of the line could not be added."));
        colorSizes.setValue(QStringLiteral("OrderNo"), lines.value(QStringLiteral("OrderNo")));
        colorSizes.setValue(SerialNo, serialNo);
        colorSizes.setValue(QStringLiteral("ColorNo"), stock->value(row, QStringLiteral("ColorNo")));
        colorSizes.setValue(QStringLiteral("SizeNo"), stock->value(row, QStringLiteral("SizeNo")));
        colorSizes.setValue(Account, quantity);
        colorSizes.setValue(Real, 0.0);
        colorSizes.setValue(Quantity, -quantity);
        if (Status st = colorSizes.post(); !st)
            return Result<double>::failure(st.error());
        book += quantity;
    }
    // Depends on there being no colour/size rows, not on their sum: rows of 4 and -4 give a book
    // quantity of 0 without looking at the goods' stock.
    if (stock->isEmpty()) {
        const auto goodsStock = connection.scalar(
            QStringLiteral("SELECT Quantity FROM CKCurrStore WHERE StoreNo = :StoreNo AND GoodsNo = :GoodsNo"), key);
        if (!goodsStock)
            return Result<double>::failure(goodsStock.error());
        book = goodsStock->toDouble();
    }
    // Rounding clears the small binary remainders that adding doubles can leave.
    book = db::roundToScale(book, db::QuantityScale);
    lines.setValue(Account, book);
    lines.setValue(Real, 0.0);
    if (Status st = RecountLine(lines, colorSizes); !st)
        return Result<double>::failure(st.error());
    return book;
}

Status RecountLine(db::DataSet &lines, db::DataSet &colorSizes)
{
    const int serialNo = lines.value(SerialNo).toInt();
    // Remembered because the results further down must land on this same line, even if the cursor
    // moves while the colour/size rows are edited.
    const int current = lines.currentRow();
    if (Status st = colorSizes.post(); !st)
        return st;
    for (int row : rowsOfLine(colorSizes, serialNo)) {
        colorSizes.setCurrentRow(row);
        colorSizes.setValue(Quantity, db::roundToScale(colorSizes.value(Real).toDouble() - colorSizes.value(Account).toDouble(), db::QuantityScale));
        if (Status st = colorSizes.post(); !st)
            return st;
    }
    lines.setCurrentRow(current);
    // Taken from the line's own quantities, not summed from its colour/size rows, so the caller
    // must have brought the line's counted quantity up to date. Counted 7 against a book quantity
    // of 10 gives -3.
    const double difference = db::roundToScale(lines.value(Real).toDouble() - lines.value(Account).toDouble(), db::QuantityScale);
    lines.setValue(Quantity, difference);
    // Uses the rounded difference, so the amount agrees with the quantity stored: -3 at a cost of
    // 2.5 is -7.5.
    lines.setValue(QStringLiteral("CKAmount"), db::roundToScale(difference * lines.value(QStringLiteral("CKPrice")).toDouble(), db::AmountScale));
    return {};
}

} // namespace tvx::stock
