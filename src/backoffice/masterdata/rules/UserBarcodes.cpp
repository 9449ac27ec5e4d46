/*
 * Checks, saves and deletes the operator's own barcodes in JBClothBarcode, where BarNo ties a grid
 * row to its stored rows. A save works in two passes inside one transaction: the first settles the
 * number of each row and deletes what is stored under existing numbers, the second inserts the
 * rows anew. The numbers wait in a list parallel to the rows until the commit. SaveUserBarcodes
 * does not repeat the checks of CheckUserBarcodeRows, so the caller runs those first.
 */
#include "backoffice/masterdata/rules/UserBarcodes.h"

#include "backoffice/masterdata/rules/GoodsBarcodes.h"
#include "platform/db/Connection.h"
#include "shared/routines/RowWriting.h"

namespace tvx::masterdata {

namespace {

const QString kBarNo = QStringLiteral("BarNo");

} // namespace

QString CheckUserBarcodeRows(const db::DataSet &rows)
{
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString code = rows.value(row, QStringLiteral("GoodsCode")).toString();
        // The barcode is tested before colour and size, so a row lacking all of them gets the
        // barcode hint.
        if (rows.value(row, QStringLiteral("BarCode")).toString().trimmed().isEmpty())
            return code + QStringLiteral(" barcode  is empty!");
        if (rows.value(row, QStringLiteral("ColorNo")).toString().isEmpty()
            || rows.value(row, QStringLiteral("SizeNo")).toString().isEmpty())
            return code + QStringLiteral(" color Or Size Is Empty");
    }
    return {};
}

Status SaveUserBarcodes(db::Connection &connection, db::DataSet &rows)
{
    db::Transaction tx(connection);
    if (!tx.started())
        return tx.beginStatus();
    // Numbers are taken from the stored maximum: one writer at a time takes them.
    if (connection.kind() == db::ServerKind::Postgres) {
        // This lock mode conflicts with itself and with writes to the table, while plain reads go
        // on. It has to come before the maximum is read and lasts until the transaction ends;
        // otherwise two savers could read the same maximum and give out the same numbers.
        if (auto locked = connection.execute(QStringLiteral("LOCK TABLE JBClothBarcode IN SHARE ROW EXCLUSIVE MODE")); !locked)
            return Status::failure(locked.error());
    }
    // Read before the deletes below, so the number of a row being replaced is not given to a new
    // one. With 7 as the highest, two new rows get 8 and 9 even if row 7 is itself in the grid.
    auto highest = frame::GetTableMax(connection, QStringLiteral("JBClothBarcode"), kBarNo);
    if (!highest)
        return Status::failure(highest.error());
    qint64 next = *highest + 1;

    QList<qint64> numbers;
    numbers.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QVariant stored = rows.value(row, kBarNo);
        if (stored.isNull() || stored.toString().isEmpty()) {
            numbers.append(next++);
            continue;
        }
        numbers.append(stored.toLongLong());
        // All deletes finish before the first insert. That lets two rows exchange their barcodes,
        // and rows that share a BarNo do not delete each other's new entries.
        if (auto removed = frame::DeleteTableRows(connection, QStringLiteral("JBClothBarcode"),
                                                  {QStringLiteral("BarNo = :BarNo"), {{kBarNo, stored.toLongLong()}}});
            !removed)
            return Status::failure(removed.error());
    }

    auto insert = connection.prepare(QStringLiteral(
        "INSERT INTO JBClothBarcode (GoodsNo, BarCode, SizeNo, ColorNo, BarNo) VALUES (:GoodsNo, :BarCode, :SizeNo, :ColorNo, :BarNo) "
        "ON CONFLICT DO NOTHING"));
    if (!insert)
        return Status::failure(insert.error());
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString barcode = rows.value(row, QStringLiteral("BarCode")).toString().trimmed();
        // The values are bound by position and must follow the column order of the INSERT.
        auto inserted = insert->execute(QList<QVariant>{rows.value(row, QStringLiteral("GoodsNo")), barcode,
                                                        rows.value(row, QStringLiteral("SizeNo")),
                                                        rows.value(row, QStringLiteral("ColorNo")), numbers.at(row)});
        if (!inserted)
            return Status::failure(inserted.error());
        // On a conflict the statement inserts nothing and raises no error, so a count of 0 is the
        // only sign that the barcode is taken. Returning here skips the commit.
        if (*inserted == 0)
            return Status::failure(DuplicateBarcodeText(barcode));
    }
    if (auto committed = tx.commit(); !committed)
        return committed;

    // Remembered so that the current row can be set again after the numbers are written. Only rows
    // whose number differs are touched; a missing number reads as 0 and therefore gets its new
    // one.
    const int current = rows.currentRow();
    for (int row = 0; row < rows.rowCount(); ++row)
        if (rows.value(row, kBarNo).toLongLong() != numbers.at(row))
            rows.setValueAt(row, rows.fieldIndex(kBarNo), numbers.at(row));
    rows.setCurrentRow(current);
    return {};
}

Status DeleteUserBarcode(db::Connection &connection, qint64 barNo)
{
    // Opens no transaction of its own; a caller that wants the delete to stand or fall with other
    // writes opens one around it.
    return Status::of(frame::DeleteTableRows(connection, QStringLiteral("JBClothBarcode"),
                                             {QStringLiteral("BarNo = :BarNo"), {{kBarNo, barNo}}}));
}

} // namespace tvx::masterdata
