/*
 * Supplies the state-change hooks for the two kinds of stocktaking bill. The operator's questions
 * sit in prepareAudit, which must run before audit; the audit hooks then complete or total the
 * stored lines and post their differences. Un-audit posts the same differences in the opposite
 * direction. For a single count, the chosen method passes from one hook to the next through shared
 * state; the whole-warehouse count has no method to choose and stamps an end time instead.
 */
#include "backoffice/stock/rules/stocktaking/CountPostings.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/stock/rules/stocktaking/CountHeader.h"
#include "platform/db/Connection.h"

#include <memory>

namespace tvx::stock {

namespace {

// An empty header gives an empty text, so the callers need no check of their own before reading
// row 0.
QString headerText(const bills::BillDocument &bill, const char *field)
{
    return bill.header.isEmpty() ? QString() : bill.header.value(0, QString::fromLatin1(field)).toString();
}

// The stocktaking posting of the stored bill: its differences into stock (out on un-audit).
// The state change has stamped or cleared the audit already.
Status postDifferences(bills::BillDocument &bill, bool out)
{
    posting::StockBillCall call;
    call.billNo = headerText(bill, "OrderNo");
    call.tableName = bill.kind().headerTable;
    // Differences are signed and go in on audit: book 10 and counted 7 store -3, which brings a
    // stock of 10 down to 7. Un-audit takes -3 out, which restores 10.
    call.inOutFlag = out ? 1 : 0;
    call.jxFlag = 4;
    call.checkMan = bill.login().CurrentUserName;
    return posting::updateCKStock(bill.connection(), call, bill.login().MinusStorage);
}

Status askAboutMovedStock(bills::BillDocument &bill, const std::function<bool(const QStringList &)> &postMovedStock)
{
    const auto moved = GoodsMovedSinceCount(bill.connection(), bill.kind(), headerText(bill, "OrderNo"),
                                            headerText(bill, "StoreNo"));
    if (!moved)
        return Status::failure(moved.error());
    // The operator is asked when at least one goods has moved. Declining returns Cancelled,
    // whereas a failed query is reported with its error.
    if (!moved->isEmpty() && !postMovedStock(*moved))
        return bills::Cancelled();
    return {};
}

// The audit ends the count at the server's time; un-audit opens it again.
Status stampEndTime(bills::BillDocument &bill, bool stamp)
{
    // Stays without a value on un-audit, which is how the update clears EndTime.
    QVariant endTime;
    if (stamp) {
        const auto now = ServerTimeText(bill.connection());
        if (!now)
            return Status::failure(now.error());
        endTime = *now;
    }
    return Status::of(bill.connection().execute(QStringLiteral("UPDATE CKWholeCheck SET EndTime = :EndTime WHERE OrderNo = :OrderNo"),
                                                {{QStringLiteral("EndTime"), endTime},
                                                 {QStringLiteral("OrderNo"), headerText(bill, "OrderNo")}}));
}

} // namespace

Result<QStringList> GoodsMovedSinceCount(db::Connection &connection, const bills::BillKind &kind, const QString &orderNo,
                                         const QString &storeNo)
{
    // A missing stock row or a null quantity counts as 0, so goods booked at 5 with no stock row
    // are reported. The 0.0005 margin keeps tiny rounding differences from being taken for
    // movement. A goods without a JBGoods entry appears under its number. The table name is
    // inserted as text because SQL parameters can stand for values but not for table names.
    return connection.queryTexts(
        QStringLiteral("SELECT COALESCE(g.GoodsName, d.GoodsNo) FROM %1 d LEFT JOIN JBGoods g ON g.GoodsNo = d.GoodsNo "
                       "LEFT JOIN CKCurrStore s ON s.StoreNo = :StoreNo AND s.GoodsNo = d.GoodsNo "
                       "WHERE d.OrderNo = :OrderNo AND ABS(COALESCE(d.AccountQuantity, 0) - COALESCE(s.Quantity, 0)) "
                       "> 0.0005 ORDER BY d.SerialNo")
            .arg(kind.linesTable),
        {{QStringLiteral("OrderNo"), orderNo}, {QStringLiteral("StoreNo"), storeNo}});
}

bills::PostingHooks CountBillPostings(CountQuestions ask)
{
    // Held by shared pointer because prepareAudit writes the choice and audit reads it later;
    // separate copies in the two lambdas would lose it. Until an answer is given, it stands at
    // Partial.
    auto method = std::make_shared<CountMethod>(CountMethod::Partial);
    bills::PostingHooks hooks;
    hooks.prepareAudit = [ask, method](bills::BillDocument &bill) -> Status {
        const std::optional<CountMethod> chosen = ask.method();
        if (!chosen)
            return bills::Cancelled();
        *method = *chosen;
        return askAboutMovedStock(bill, ask.postMovedStock);
    };
    hooks.audit = [method](bills::BillDocument &bill) -> Status {
        // The uncounted goods have to be on the stored bill before the posting below, which works
        // from the bill's number. A goods with stock of 6, added as counted 0, is then posted with
        // -6.
        if (*method == CountMethod::Complete) {
            const auto added = bill.connection().callProcedure(
                QStringLiteral("P_CreateNoCheckGoods"),
                {{QStringLiteral("@OrderNo"), headerText(bill, "OrderNo")}, {QStringLiteral("@StoreNo"), headerText(bill, "StoreNo")}});
            if (!added)
                return Status::failure(added.error());
        }
        return postDifferences(bill, false);
    };
    // Goods added by a complete count are not removed here; their differences go back with those
    // of the other stored lines.
    hooks.unaudit = [](bills::BillDocument &bill) { return postDifferences(bill, true); };
    return hooks;
}

Status TotalCounts(db::Connection &connection, const QString &orderNo, const QString &storeNo)
{
    const auto totalled = connection.callProcedure(
        QStringLiteral("P_CheckAll"), {{QStringLiteral("@OrderNo"), orderNo}, {QStringLiteral("@StoreNo"), storeNo}});
    if (!totalled)
        return Status::failure(totalled.error());
    // Codes 1 and 2 are refusals even though the call itself succeeded; every other value passes.
    // The texts are read as UTF-8 because one of them ends in a full-width exclamation mark.
    switch (totalled->value(QStringLiteral("ReturnMsg")).toInt()) {
    case 1:
        return Status::failure(QString::fromUtf8(NoCountInputText));
    case 2:
        return Status::failure(QString::fromUtf8(OpenCountInputText));
    default:
        return {};
    }
}

bills::PostingHooks WholeCountPostings(std::function<bool(const QStringList &goodsNames)> postMovedStock)
{
    bills::PostingHooks hooks;
    hooks.prepareAudit = [postMovedStock](bills::BillDocument &bill) { return askAboutMovedStock(bill, postMovedStock); };
    hooks.audit = [](bills::BillDocument &bill) -> Status {
        // Totalling comes first because the posting takes its differences from the stored bill.
        // The end time is stamped last, after both have succeeded, and a failure at any step stops
        // the rest.
        if (Status st = TotalCounts(bill.connection(), headerText(bill, "OrderNo"), headerText(bill, "StoreNo")); !st)
            return st;
        if (Status st = postDifferences(bill, false); !st)
            return st;
        return stampEndTime(bill, true);
    };
    // Undoes the posting and the end time; the totals written by the audit are not touched here.
    hooks.unaudit = [](bills::BillDocument &bill) -> Status {
        if (Status st = postDifferences(bill, true); !st)
            return st;
        return stampEndTime(bill, false);
    };
    return hooks;
}

} // namespace tvx::stock
