/*
 * Moves the taken quantity of manufacture order lines, either for one line given as procedure
 * parameters or for the lines of a bill's data set. Both entry points end in moveTaken, which
 * turns the flag into a direction and updates one row. The data set version insists on an open
 * transaction because it writes row by row and stops at the first failure.
 */
#include "backoffice/posting/ManufactureProgress.h"

#include "backoffice/posting/StockInputs.h"
#include "backoffice/posting/StockLocks.h"
#include "platform/db/Connection.h"
#include "platform/db/Scale.h"

#include <cmath>

namespace tvx::posting {

namespace {

Status moveTaken(db::Connection &connection, const QString &orderNo, int serialNo, double quantity, int addFlag)
{
    // The sign of the quantity is dropped and the flag alone decides the direction: -4 and 4 both
    // add 4 with flag 0 and take off 4 with flag 1.
    const double magnitude = db::roundToScale(std::abs(quantity), db::QuantityScale);
    const auto moved = connection.execute(
        QStringLiteral("UPDATE SCManuOrderDetail SET TakeQuantity = ROUND(COALESCE(TakeQuantity, 0) "
                       "+ CAST(:Delta AS DECIMAL(18,3)), 3) WHERE OrderNo = :OrderNo AND SerialNo = :SerialNo"),
        {{QStringLiteral("Delta"), addFlag == 0 ? magnitude : -magnitude},
         {QStringLiteral("OrderNo"), orderNo},
         {QStringLiteral("SerialNo"), serialNo}});
    if (!moved)
        return Status::failure(moved.error());
    // The row count is the existence check: an UPDATE that matches no order line is no database
    // error, so without this test the quantity would be lost unnoticed.
    if (*moved == 1)
        return {};
    return Status::failure(QStringLiteral("Line %1 of manufacture order %2 no longer exists; nothing was posted.")
                               .arg(serialNo)
                               .arg(orderNo));
}

} // namespace

Result<db::Params> updateManuFinishi(db::Connection &connection, const db::Params &params)
{
    using R = Result<db::Params>;
    const auto orderNo = textInput(params, QStringLiteral("OrderNo"));
    const auto serialNo = numberInput(params, QStringLiteral("SerialNo"));
    const auto quantity = numberInput(params, QStringLiteral("Quantity"));
    const auto add = flagInput(params, QStringLiteral("AddFlag"), {0, 1});
    for (const Status &s : {Status::of(orderNo), Status::of(serialNo), Status::of(quantity), Status::of(add)})
        if (!s)
            return R::failure(s.error());
    if (auto s = moveTaken(connection, *orderNo, int(*serialNo), *quantity, *add); !s)
        return R::failure(s.error());
    return db::Params{};
}

Status updateManuFinish(db::Connection &connection, const db::DataSet &lines, bool subtract)
{
    if (auto s = requireTransaction(connection, QStringLiteral("The manufacture progress")); !s)
        return s;
    for (int row = 0; row < lines.rowCount(); ++row) {
        const QString orderNo = lines.value(row, QStringLiteral("RelatedOrderNo")).toString();
        // A bill line that was not taken from an order has no progress to move.
        if (orderNo.isEmpty())
            continue;
        // This number only names the bill line in an error text; the order line is found through
        // OrderSerialNo.
        const int serialNo = lines.value(row, QStringLiteral("SerialNo")).toInt();
        const auto quantity = quantityValue(lines.value(row, QStringLiteral("Quantity")),
                                            QStringLiteral("line %1").arg(serialNo));
        if (!quantity)
            return Status::failure(quantity.error());
        // Flag 0 raises the stored figure, so `subtract` with a quantity of 3 takes TakeQuantity
        // from 5 to 8.
        if (auto s = moveTaken(connection, orderNo, lines.value(row, QStringLiteral("OrderSerialNo")).toInt(), *quantity,
                               subtract ? 0 : 1);
            !s)
            return s;
    }
    return {};
}

} // namespace tvx::posting
