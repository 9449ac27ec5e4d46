/*
 * Finds the neighbouring or outermost bill number with a single MIN or MAX query on the header
 * table. A relative step without a current number is first turned into an absolute one.
 */
#include "backoffice/bills/rules/BillBrowsing.h"

#include "platform/db/Connection.h"

namespace tvx::bills {

Result<QString> BrowseBillNo(db::Connection &connection, const QString &headerTable, const QString &current,
                             BrowseStep step)
{
    // Without a bill shown, a step back starts from the end and a step on from the start.
    if (current.isEmpty() && step == BrowseStep::Prior)
        step = BrowseStep::Last;
    else if (current.isEmpty() && step == BrowseStep::Next)
        step = BrowseStep::First;
    // With bills A1, A2 and A3 and A2 shown, Prior takes the largest number below, A1, and Next
    // the smallest above, A3.
    QString sql;
    switch (step) {
    case BrowseStep::First: sql = QStringLiteral("SELECT MIN(OrderNo) FROM %1"); break;
    case BrowseStep::Last: sql = QStringLiteral("SELECT MAX(OrderNo) FROM %1"); break;
    case BrowseStep::Prior: sql = QStringLiteral("SELECT MAX(OrderNo) FROM %1 WHERE OrderNo < :OrderNo"); break;
    case BrowseStep::Next: sql = QStringLiteral("SELECT MIN(OrderNo) FROM %1 WHERE OrderNo > :OrderNo"); break;
    }
    // Only the relative statements contain :OrderNo, so only they get a parameter.
    const bool relative = step == BrowseStep::Prior || step == BrowseStep::Next;
    auto found = connection.scalar(sql.arg(headerTable), relative ? db::Params{{"OrderNo", current}} : db::Params{});
    if (!found)
        return Result<QString>::failure(found.error());
    // MIN and MAX over no rows give NULL, which becomes the empty text that means no bill that
    // way.
    return found->toString();
}

} // namespace tvx::bills
