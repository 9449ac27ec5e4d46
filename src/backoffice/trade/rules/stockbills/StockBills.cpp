/*
 * Describes a stock bill to the shared bill code and holds the checks it must pass, with the side
 * choosing between purchase and sales names, captions and messages. The description is assembled
 * once per call from the side's trade tables. One private routine finds the first failing check,
 * and both the save check and the lookup of the field to fill use it, so the message and the field
 * belong to the same failure. Nothing is kept between calls; the one thing written is PatchAmount
 * in the header of a bill that passed.
 */
#include "backoffice/trade/rules/stockbills/StockBills.h"

#include "backoffice/bills/rules/BillDocument.h"

#include <optional>

namespace tvx::trade {

namespace {

using posting::TradeSide;

bool purchase(TradeSide side) { return side == TradeSide::Purchase; }

// A text of spaces alone counts as blank, as a null or an empty one does.
bool blank(const db::DataSet &header, const QString &field)
{
    return header.value(0, field).toString().trimmed().isEmpty();
}

} // namespace

bills::BillKind StockBillKind(TradeSide side)
{
    const posting::TradeTables &t = posting::tradeTables(side);
    bills::BillKind kind;
    kind.caption = purchase(side) ? QStringLiteral("Purchase Bill") : QStringLiteral("Sales Bill");
    kind.moduleNo = purchase(side) ? QStringLiteral("frmCKJHOrder") : QStringLiteral("frmCKXSOrder");
    // All the names grow from the side's stockBill name. For a name X the keys are SQLX,
    // SQLXeDetail and SQLXeDetailCS, while the tables are X, XDetail and XDetailCS. The "e" stands
    // in the keys only, so a key can't be turned into its table by cutting off "SQL".
    kind.headerKey = QStringLiteral("SQL") + t.stockBill;
    kind.linesKey = kind.headerKey + QStringLiteral("eDetail");
    kind.csKey = kind.linesKey + QStringLiteral("CS");
    kind.headerTable = t.stockBill;
    kind.linesTable = t.stockBill + QStringLiteral("Detail");
    kind.csTable = kind.linesTable + QStringLiteral("CS");
    kind.billName = t.stockBill;
    kind.sumColumns = {QStringLiteral("Amount"), QStringLiteral("CKAmount")};
    kind.footerColumns = {QStringLiteral("GoodsCode"), QStringLiteral("Quantity"), t.lineAmount,
                          QStringLiteral("TaxAmount"), QStringLiteral("Amount")};
    // PatchAmount goes along so that the copy stays paid in full when its bill was.
    kind.negatedColumns = {QStringLiteral("Quantity"),  QStringLiteral("Amount"),    QStringLiteral("TaxAmount"),
                           t.lineAmount,                QStringLiteral("CKAmount"),  QStringLiteral("PayAmount"),
                           QStringLiteral("AdjustAmount"), QStringLiteral("PatchAmount")};
    // Purchase bills keep the redMemo that BillKind starts with.
    if (!purchase(side))
        kind.redMemo = QStringLiteral("冲红单据[%1]");
    return kind;
}

// The position in the list carries the meaning: item 0 must be the normal direction and item 1 the
// return, because StockBillTypeOfText turns the position into the number. Reordering or inserting
// items would change the type stored for a choice.
QStringList StockBillTypeItems(TradeSide side)
{
    if (purchase(side))
        return {QStringLiteral("Purchase receiving"), QStringLiteral("Purchase return")};
    return {QStringLiteral("Sales deliver"), QStringLiteral("Sales return")};
}

QString StockBillTypeCaption(TradeSide side)
{
    return purchase(side) ? QStringLiteral("Purchase Type") : QStringLiteral("Sales Type");
}

int StockBillTypeOfText(TradeSide side, const QString &text)
{
    // indexOf gives -1 for an unknown text, so adding 1 makes it 0, which StockBillTypeOf refuses.
    // "Sales return" is at index 1 and gives 2, the value of Return. The match is case-sensitive,
    // after trimming.
    return int(StockBillTypeItems(side).indexOf(text.trimmed())) + 1;
}

QString StockBillTypeMissingText(TradeSide side)
{
    return purchase(side) ? QStringLiteral("Please choose the Purchase Type!") : QStringLiteral("Please choose the Sales Type!");
}

Result<StockBillType> StockBillTypeOf(TradeSide side, const QVariant &inOutTypeNo)
{
    // A null or non-numeric value converts to 0 and so is refused like any other number outside
    // the enum.
    const int type = inOutTypeNo.toInt();
    if (type != int(StockBillType::Normal) && type != int(StockBillType::Return))
        return Result<StockBillType>::failure(StockBillTypeMissingText(side));
    return StockBillType(type);
}

namespace {

struct Failure {
    QString message;
    QString field; // what the operator fills: a shown name, OrderDate or InOutTypeNo
};

// The order of the tests decides which message the operator sees when several things are missing.
// It reads the header's row 0 and changes nothing, so it can run on a const bill at any time.
std::optional<Failure> firstFailure(TradeSide side, const bills::BillDocument &bill)
{
    const db::DataSet &header = bill.header;
    const bool buy = purchase(side);
    if (header.value(0, QStringLiteral("OrderDate")).isNull())
        return Failure{QStringLiteral("Billing date can not be empty!"), QStringLiteral("OrderDate")};
    if (blank(header, posting::tradeTables(side).partyKey))
        return buy ? Failure{QStringLiteral("The supplier can not be empty! "), QStringLiteral("SupplierName")}
                   : Failure{QStringLiteral("The client can not be empty! "), QStringLiteral("ClientName")};
    if (blank(header, QStringLiteral("StoreNo")))
        return Failure{buy ? QStringLiteral("The warehouse can not be empty!") : QStringLiteral("The warehouse can not be empty! "),
                       QStringLiteral("StoreName")};
    if (auto type = StockBillTypeOf(side, header.value(0, QStringLiteral("InOutTypeNo"))); !type)
        return Failure{type.error(), QStringLiteral("InOutTypeNo")};
    // The field stays empty here because no header column can cure a bill without lines.
    if (bill.lines.isEmpty())
        return Failure{buy ? QStringLiteral("Bill list can not be empty! ") : QStringLiteral("Bill list can not be empty!  "),
                       QString()};
    // The account is demanded only when CollateType is 1; with any other value a blank RePayType
    // passes.
    if (header.value(0, QStringLiteral("CollateType")).toInt() == 1 && blank(header, QStringLiteral("RePayType")))
        return Failure{buy ? QStringLiteral("Please choose the payment account when you pay for the money! ")
                           : QStringLiteral("Please choose the Gathering account when you  receive the money! "),
                       QStringLiteral("RePayName")};
    return std::nullopt;
}

} // namespace

Status CheckStockBill(TradeSide side, bills::BillDocument &bill)
{
    // Checked before anything is written, so a refused bill keeps its old PatchAmount.
    if (const auto failed = firstFailure(side, bill))
        return Status::failure(failed->message);
    db::DataSet &header = bill.header;
    const bool atOnce = header.value(0, QStringLiteral("CollateType")).toInt() == 1;
    // The writes below name no row, so the header is put on its first row beforehand, the same row
    // the checks read.
    header.first();
    // With an Amount of 250, CollateType 1 writes 250 and CollateType 0 writes 0. The old value is
    // overwritten either way, so switching a bill away from settlement at once clears the paid
    // sum.
    header.setValue(QStringLiteral("PatchAmount"), atOnce ? header.value(QStringLiteral("Amount")).toDouble() : 0.0);
    return header.post();
}

QString StockBillFailedField(TradeSide side, const bills::BillDocument &bill)
{
    // The checks run again on the bill as it is now. An empty answer alone doesn't tell a bill
    // that passes from one without lines; CheckStockBill does.
    const auto failed = firstFailure(side, bill);
    return failed ? failed->field : QString();
}

} // namespace tvx::trade
