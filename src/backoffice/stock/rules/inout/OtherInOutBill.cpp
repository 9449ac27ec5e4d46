/*
 * Describes, checks and posts stock movements that are neither trade nor transfer, into or out of
 * one warehouse. CheckOtherInOut requires the header's direction to match that of its business
 * type, and InOutTypes lists the types of a direction. Audit and un-audit share postBill, which
 * rereads the direction from the database and hands the bill to updateCKStock by its number. The
 * red copy instead posts the lines and colour/size rows of the document it is given.
 */
#include "backoffice/stock/rules/inout/OtherInOutBill.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/posting/StockLinePosting.h"
#include "platform/db/Connection.h"

namespace tvx::stock {

namespace {

const QString HeaderTable = QStringLiteral("CKOtherInOut");
constexpr int OtherMovement = 4; // JXFlag of every movement that is neither trade nor transfer
constexpr int NoStamp = 4;       // the state change stamps the bill itself

// A null flag counts as in, so a bill stored without a direction still posts as goods in.
bool isOut(const QVariant &inOutFlag) { return !inOutFlag.isNull() && inOutFlag.toInt() == 1; }

// The direction of the stored bill: what the lines were posted with.
Result<bool> storedOut(bills::BillDocument &bill)
{
    const auto flag = bill.connection().scalar(QStringLiteral("SELECT InOutFlag FROM CKOtherInOut WHERE OrderNo = :OrderNo"),
                                               {{QStringLiteral("OrderNo"), bill.orderNo()}});
    if (!flag)
        return Result<bool>::failure(flag.error());
    return isOut(*flag);
}

Status postBill(bills::BillDocument &bill, bool reverseDirection)
{
    const auto out = storedOut(bill);
    if (!out)
        return Status::failure(out.error());
    posting::StockBillCall call;
    call.billNo = bill.orderNo();
    call.tableName = HeaderTable;
    // Un-audit flips the stored direction: an out-bill posts with 1 on audit and 0 on un-audit, an
    // in-bill with 0 and then 1.
    call.inOutFlag = *out != reverseDirection ? 1 : 0;
    call.jxFlag = OtherMovement;
    call.isUnCheck = NoStamp;
    call.checkMan = bill.login().CurrentUserName;
    return posting::updateCKStock(bill.connection(), call, bill.login().MinusStorage);
}

} // namespace

bills::BillKind OtherInOutKind()
{
    bills::BillKind kind;
    kind.caption = QStringLiteral("Other In-and-Out Bill");
    kind.moduleNo = QStringLiteral("frmCKOtherInOut");
    kind.headerKey = QStringLiteral("SQLCKOtherInOut");
    kind.linesKey = QStringLiteral("SQLCKOtherInOutDetail");
    kind.csKey = QStringLiteral("SQLCKOtherInOutDetailCS");
    kind.headerTable = HeaderTable;
    kind.linesTable = QStringLiteral("CKOtherInOutDetail");
    kind.csTable = QStringLiteral("CKOtherInOutDetailCS");
    kind.billName = HeaderTable;
    kind.sumColumns = {QStringLiteral("CKAmount")};
    kind.footerColumns = {QStringLiteral("GoodsCode"), QStringLiteral("Quantity"), QStringLiteral("CKAmount")};
    // CKAmount is negated with Quantity so that the reversal cancels the cost as well, 4 pieces
    // worth 20 becoming -4 and -20.
    kind.negatedColumns = {QStringLiteral("Quantity"), QStringLiteral("CKAmount")};
    return kind;
}

Result<QList<InOutType>> InOutTypes(const db::Connection &connection, const QVariant &inOutFlag)
{
    // With a null direction the condition is always true and no parameter is passed, so the query
    // text and its parameters stay in agreement.
    const QString where = inOutFlag.isNull() ? QStringLiteral("1=1") : QStringLiteral("InOutFlag = :InOutFlag");
    const auto rows = connection.query(
        QStringLiteral("SELECT STInOutTypeNo, Name FROM JBSTInOutType WHERE %1 ORDER BY Name").arg(where),
        inOutFlag.isNull() ? db::Params() : db::Params{{QStringLiteral("InOutFlag"), inOutFlag.toInt()}});
    if (!rows)
        return Result<QList<InOutType>>::failure(rows.error());
    QList<InOutType> types;
    for (int row = 0; row < rows->rowCount(); ++row)
        types.append({rows->value(row, QStringLiteral("STInOutTypeNo")).toString(), rows->value(row, QStringLiteral("Name")).toString()});
    return types;
}

bills::BillCheck CheckOtherInOut(bills::BillDocument &bill)
{
    using Failure = bills::BillCheckFailure;
    const db::DataSet &header = bill.header;
    const QVariant direction = header.value(0, QStringLiteral("InOutFlag"));
    const QString typeNo = header.value(0, QStringLiteral("InOutTypeNo")).toString().trimmed();
    if (header.value(0, QStringLiteral("OrderDate")).isNull())
        return Failure{QStringLiteral("OrderDate"), QStringLiteral("Billing date can not be empty!")};
    // Stricter than isOut: a null direction is refused here, although posting would read it as in.
    // Values other than 0 and 1 are refused too.
    if (direction.isNull() || (direction.toInt() != 0 && direction.toInt() != 1))
        return Failure{QStringLiteral("InOutFlag"), QStringLiteral("The in-and-out type date can not be empty!  ")};
    if (typeNo.isEmpty())
        return Failure{QStringLiteral("InOutTypeNo"), QStringLiteral("The Business type date can not be empty! ")};
    // The type number is compared as text, so a header value that is not a number finds no type
    // instead of failing a conversion.
    const auto typeDirection = bill.connection().scalar(
        QStringLiteral("SELECT InOutFlag FROM JBSTInOutType WHERE CAST(STInOutTypeNo AS VARCHAR(20)) = :TypeNo"),
        {{QStringLiteral("TypeNo"), typeNo}});
    if (!typeDirection)
        return Failure{QString(), typeDirection.error()};
    // A null answer gives no direction to match, and without its own test toInt would turn it into
    // 0 and let it pass for an in-bill.
    if (typeDirection->isNull() || typeDirection->toInt() != direction.toInt())
        return Failure{QStringLiteral("InOutTypeNo"), QStringLiteral("The Business type is not one of the in-and-out type! ")};
    if (header.value(0, QStringLiteral("StoreNo")).toString().trimmed().isEmpty())
        return Failure{QStringLiteral("StoreName"), QStringLiteral("The Warehouse can not be empty!  ")};
    if (bill.lines.isEmpty())
        return Failure{QString(), QStringLiteral("Bill list can not be empty!  ")};
    return std::nullopt;
}

bills::PostingHooks OtherInOutPostings()
{
    return {
        [](bills::BillDocument &bill) { return postBill(bill, false); },
        [](bills::BillDocument &bill) { return postBill(bill, true); },
        [](bills::BillDocument &copy) {
            const db::DataSet &header = copy.header;
            // The direction stays that of the bill and comes from the copy's own header; the
            // negated quantities do the reversing, so -5 posted as in takes 5 out.
            posting::LinesToStock lines;
            lines.storeNo = header.value(0, QStringLiteral("StoreNo")).toString();
            lines.out = isOut(header.value(0, QStringLiteral("InOutFlag")));
            lines.minusStorage = copy.login().MinusStorage;
            return posting::postLinesToStock(copy.connection(), copy.lines, copy.colorSizes, lines);
        },
    };
}

} // namespace tvx::stock
