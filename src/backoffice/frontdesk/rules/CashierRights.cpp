/*
 * Keeps the fixed list of cashier rights and stores a cashier's share of them as rows of
 * QTCashierRight. Reading and writing both go by that list, so an id outside it is neither
 * returned nor inserted. WriteCashierRights relies on its caller's transaction, while
 * DeleteCashier opens its own.
 */
#include "backoffice/frontdesk/rules/CashierRights.h"

#include "platform/db/Connection.h"

#include <algorithm>

namespace tvx::frontdesk {

const QList<CashierRight> &CashierRights()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QList<CashierRight> rights{
        {1, QStringLiteral("Take over the shift ")},
        {2, QStringLiteral("Hand over the shift")},
        {3, QStringLiteral("Sales")},
        {4, QStringLiteral("Look Sales list")},
        {5, QStringLiteral("Change password")},
        {6, QStringLiteral("Parameter setting")},
        {7, QStringLiteral("Look Goods")},
        {8, QStringLiteral("Discount")},
        {9, QStringLiteral("Modify selling price")},
        {10, QStringLiteral("Goods return")},
        {11, QStringLiteral("Present")},
        {12, QStringLiteral("Offsetting mark")},
        {13, QStringLiteral("Open cash drawer")},
        {14, QStringLiteral("Look member data")},
        {15, QStringLiteral("Decimal deduction amount")},
        {16, QStringLiteral("Add money to member card")},
        {17, QStringLiteral("Change member card password")},
        {18, QStringLiteral("Goods Qty")},
    };
    return rights;
}

bool IsCashierRight(int rightId)
{
    const QList<CashierRight> &rights = CashierRights();
    return std::any_of(rights.begin(), rights.end(), [rightId](const CashierRight &r) { return r.id == rightId; });
}

Result<QSet<int>> LoadCashierRights(db::Connection &connection, const QString &cashierNo)
{
    const auto rows = connection.query(QStringLiteral("SELECT RightID FROM QTCashierRight WHERE CashierNo = :CashierNo"),
                                       {{QStringLiteral("CashierNo"), cashierNo}});
    // Passed on as a failure, because an empty set would read as a cashier without rights.
    if (!rows)
        return Result<QSet<int>>::failure(rows.error());
    QSet<int> held;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const int id = rows->valueAt(row, 0).toInt();
        // A null or non-numeric value converts to 0, which is not in the list and so drops out;
        // duplicate rows merge in the set.
        if (IsCashierRight(id))
            held.insert(id);
    }
    return held;
}

Status WriteCashierRights(db::Connection &connection, const QString &cashierNo, const QSet<int> &rights)
{
    const QString no = QStringLiteral("CashierNo");
    // Removes all old rows first, those with ids outside the list included. With an empty `rights`
    // this is the whole change.
    if (auto removed = connection.execute(QStringLiteral("DELETE FROM QTCashierRight WHERE CashierNo = :CashierNo"),
                                          {{no, cashierNo}});
        !removed)
        return Status::failure(removed.error());
    // Walks the fixed list rather than the given set, which is what drops unknown ids: {3, 99}
    // inserts only 3.
    for (const CashierRight &right : CashierRights()) {
        if (!rights.contains(right.id))
            continue;
        // An error ends the loop when the old rows are already gone and some new ones may be in,
        // so the caller must roll back and not commit.
        if (auto added = connection.execute(
                QStringLiteral("INSERT INTO QTCashierRight (CashierNo, RightID) VALUES (:CashierNo, :RightID)"),
                {{no, cashierNo}, {QStringLiteral("RightID"), right.id}});
            !added)
            return Status::failure(added.error());
    }
    return {};
}

Status DeleteCashier(db::Connection &connection, const QString &cashierNo)
{
    db::Transaction tx(connection);
    // Without a started transaction nothing is deleted, since the two deletes must stand or fall
    // together.
    if (!tx.started())
        return tx.beginStatus();
    const db::Params key{{QStringLiteral("CashierNo"), cashierNo}};
    if (auto r = connection.execute(QStringLiteral("DELETE FROM QTCashierRight WHERE CashierNo = :CashierNo"), key); !r)
        return Status::failure(r.error());
    // If the cashier's row cannot be deleted, the rights removed just before must not stay
    // removed, so this returns without reaching the commit.
    if (auto r = connection.execute(QStringLiteral("DELETE FROM QTCashier WHERE CashierNo = :CashierNo"), key); !r)
        return Status::failure(r.error());
    return tx.commit();
}

} // namespace tvx::frontdesk
