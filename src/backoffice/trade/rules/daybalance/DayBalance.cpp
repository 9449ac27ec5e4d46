/*
 * Turns the waiting POS bills into audited documents within one transaction. A run marks the bills
 * with its own token, reads and groups the marked ones, writes documents for each group and then
 * flags the same bills. The token ties these steps together, so it is set before any reading and
 * cleared only by the final flagging. A return before the commit leaves the work uncommitted.
 */
#include "backoffice/trade/rules/daybalance/DayBalance.h"

#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/StockLocks.h"
#include "backoffice/trade/rules/daybalance/PosBillReading.h"
#include "platform/db/Connection.h"

#include <QUuid>

#include <utility>

namespace tvx::trade {

namespace {

using R = Result<DayBalanceOutcome>;

void report(const DayBalanceProgress &progress, int percent)
{
    if (progress)
        progress(percent);
}

// Takes the waiting bills for this run: the run's token in Memo. On PostgreSQL the update
// locks the bills, so a concurrent run waits and then sees them balanced.
Result<int> takeWaitingBills(db::Connection &connection, const QString &token)
{
    return connection.execute(
        QStringLiteral("UPDATE QTSaleOrder SET Memo = :Token WHERE COALESCE(TotalFlag, 0) = 0"),
        {{QStringLiteral("Token"), token}});
}

// Clears the token and compares the number of rows flagged with the number taken. If 12 bills were
// taken and 11 are flagged, it fails with "1 of the 12", and the caller returns without
// committing.
Status flagBalanced(db::Connection &connection, const QString &token, int taken)
{
    const auto flagged = connection.execute(
        QStringLiteral("UPDATE QTSaleOrder SET TotalFlag = 1, Memo = '' WHERE Memo = :Token AND COALESCE(TotalFlag, 0) = 0"),
        {{QStringLiteral("Token"), token}});
    if (!flagged)
        return Status::failure(flagged.error());
    if (*flagged != taken)
        return Status::failure(QStringLiteral("%1 of the %2 POS bills taken were changed meanwhile; nothing was balanced.")
                                   .arg(taken - *flagged)
                                   .arg(taken));
    return {};
}

} // namespace

Result<DayBalanceOutcome> RunDayBalance(db::Connection &connection, const frame::LoginContext &login,
                                        const DayBalanceProgress &progress)
{
    db::Transaction tx(connection);
    if (!tx.started())
        return R::failure(tx.beginStatus().error());
    // A fresh UUID keeps the marks of two runs apart. Id128 writes 32 hex digits without braces or
    // dashes, so the token has 34 characters.
    const QString token = QStringLiteral("DB") + QUuid::createUuid().toString(QUuid::Id128);
    const auto taken = takeWaitingBills(connection, token);
    if (!taken)
        return R::failure(taken.error());
    DayBalanceOutcome outcome;
    if (*taken == 0)
        return outcome;
    auto waiting = ReadTakenPosBills(connection, token);
    if (!waiting)
        return R::failure(waiting.error());
    // Bills without a single line give nothing to write; the run ends uncommitted and reports no
    // bill as taken.
    if (waiting->lines.isEmpty())
        return outcome;
    report(progress, 10);
    auto groups = GroupPosSales(waiting->bills, waiting->lines);
    if (!groups)
        return R::failure(groups.error());
    report(progress, 30);
    auto goods = ReadBalanceGoods(connection, token);
    if (!goods)
        return R::failure(goods.error());
    const auto now = frame::GetServerTime(connection);
    if (!now)
        return R::failure(now.error());
    // The goods of all groups are locked in one call before the first stock posting. Their keys
    // are read here because the map is moved into the writer next.
    if (Status st = posting::lockGoods(connection, goods->keys()); !st)
        return R::failure(st.error());
    DayBalanceWriter writer(connection, login, now->date(), std::move(goods).value());
    if (Status st = writer.ensureRetailParties(); !st)
        return R::failure(st.error());
    report(progress, 50);
    for (int i = 0; i < groups->size(); ++i) {
        auto written = writer.write(groups->at(i));
        if (!written)
            return R::failure(written.error());
        outcome.documents.append(*written);
        // Writing the groups fills the range from 50 to 95. With four groups the first one reports
        // 50 + 45 * 1 / 4 = 61, as the division drops the fraction.
        report(progress, 50 + 45 * (i + 1) / int(groups->size()));
    }
    if (Status st = flagBalanced(connection, token, *taken); !st)
        return R::failure(st.error());
    if (Status st = tx.commit(); !st)
        return R::failure(st.error());
    outcome.posBills = *taken;
    report(progress, 100);
    return outcome;
}

} // namespace tvx::trade
