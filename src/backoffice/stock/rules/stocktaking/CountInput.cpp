/*
 * Links count-input bills to the whole-warehouse bill they count for. An open bill is listed and
 * chosen, its number and warehouse go into the input header, and saving, auditing and un-auditing
 * each look again whether it is still open. That repeated look is shared by all three and, inside
 * a transaction, also locks the bill's row, so these steps belong in the same transaction as the
 * write they protect.
 */
#include "backoffice/stock/rules/stocktaking/CountInput.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "platform/db/Connection.h"

namespace tvx::stock {

namespace {

const QString WholeOrderNo = QStringLiteral("WholeOrderNo");

// Holds the open whole-warehouse bill for the rest of the caller's transaction, so that it
// cannot be audited between this check and the write; its warehouse, or the refusal.
Result<QString> openWholeCountStore(db::Connection &connection, const QString &wholeOrderNo)
{
    const db::Params key{{QStringLiteral("OrderNo"), wholeOrderNo}};
    // Setting StoreNo to itself changes nothing but makes the database lock the row until the
    // transaction ends. Outside a transaction the lock would be gone as soon as the statement
    // finished, so the update is skipped.
    if (connection.inTransaction()) {
        const auto held = connection.execute(QStringLiteral("UPDATE CKWholeCheck SET StoreNo = StoreNo WHERE OrderNo = :OrderNo "
                                                            "AND COALESCE(CheckFlag, 0) = 0"),
                                             key);
        if (!held)
            return Result<QString>::failure(held.error());
    }
    // The update reports no error when it matches no row, so this query decides whether the bill
    // is open. An audited bill and a deleted one both give an empty result, hence one refusal text
    // for the two cases. A null CheckFlag counts as not audited.
    const auto store = connection.query(
        QStringLiteral("SELECT StoreNo FROM CKWholeCheck WHERE OrderNo = :OrderNo AND COALESCE(CheckFlag, 0) = 0"), key);
    if (!store)
        return Result<QString>::failure(store.error());
    if (store->isEmpty())
        return Result<QString>::failure(ClosedWholeCountText(wholeOrderNo));
    return store->value(0, QStringLiteral("StoreNo")).toString();
}

Status requireOpenWholeCount(bills::BillDocument &bill)
{
    // The warehouse found is dropped; what matters here is whether the lookup succeeded.
    return Status::of(openWholeCountStore(bill.connection(), bill.header.value(0, WholeOrderNo).toString()));
}

} // namespace

QString ClosedWholeCountText(const QString &wholeOrderNo)
{
    return QStringLiteral("The check bill %1 has been audited or deleted; its counts can no longer be input or changed.")
        .arg(wholeOrderNo);
}

Result<db::DataSet> OpenWholeCounts(db::Connection &connection)
{
    // The left join keeps a bill in the list even when its warehouse has no JBStore row; StoreName
    // is then null.
    return connection.query(QStringLiteral("SELECT a.OrderNo, a.StoreNo, s.StoreName FROM CKWholeCheck a "
                                           "LEFT JOIN JBStore s ON s.StoreNo = a.StoreNo "
                                           "WHERE COALESCE(a.CheckFlag, 0) = 0 ORDER BY a.OrderNo DESC"));
}

Status ChooseWholeCount(db::DataSet &header, const db::DataSet &wholeCounts, int row)
{
    if (header.isEmpty() || row < 0 || row >= wholeCounts.rowCount())
        return Status::failure(QStringLiteral("There is no check bill to choose."));
    header.first();
    header.setValue(WholeOrderNo, wholeCounts.value(row, QStringLiteral("OrderNo")));
    header.setValue(QStringLiteral("StoreNo"), wholeCounts.value(row, QStringLiteral("StoreNo")));
    // The name is copied when the header data set carries such a column; the number alone makes
    // the link.
    if (header.hasField(QStringLiteral("StoreName")))
        header.setValue(QStringLiteral("StoreName"), wholeCounts.value(row, QStringLiteral("StoreName")));
    return header.post();
}

Status ValidateCountInput(bills::BillDocument &bill)
{
    db::DataSet &header = bill.header;
    if (header.value(0, QStringLiteral("OrderDate")).isNull())
        return Status::failure(QStringLiteral("Billing date can not be empty!"));
    const QString wholeOrderNo = header.value(0, WholeOrderNo).toString().trimmed();
    if (wholeOrderNo.isEmpty())
        return Status::failure(QString::fromUtf8(NoWholeCountText));
    if (bill.lines.isEmpty())
        return Status::failure(QStringLiteral("Bill list can not be empty! "));
    // Comes after the checks that need no database. The warehouse is read afresh, so the saved
    // input follows the whole-warehouse bill even if that changed after it was chosen.
    const auto store = openWholeCountStore(bill.connection(), wholeOrderNo);
    if (!store)
        return Status::failure(store.error());
    header.first();
    header.setValue(QStringLiteral("StoreNo"), *store);
    return header.post();
}

bills::PostingHooks CountInputPostings()
{
    // No stock posting is hooked up here: the quantities reach stock through the audit of the
    // whole-warehouse bill.
    bills::PostingHooks hooks;
    hooks.audit = &requireOpenWholeCount;
    hooks.unaudit = &requireOpenWholeCount;
    return hooks;
}

} // namespace tvx::stock
