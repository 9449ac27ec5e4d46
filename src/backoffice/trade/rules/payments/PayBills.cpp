/*
 * Describes the payment and receipt bills to the general bill code and guards what gets saved.
 * PayBillKind names the queries, tables and column roles of a side. PreparePayBillForSave brings
 * lines and header into agreement, and ValidatePayBill returns the first rule the bill breaks.
 * Both read the header's current row, and both depend on PayType to decide whether lines matter.
 */
#include "backoffice/trade/rules/payments/PayBills.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/trade/rules/payments/PayBillTexts.h"
#include "backoffice/trade/rules/payments/PayTypes.h"
#include "platform/db/Scale.h"
#include "shared/routines/DataSetRoutines.h"

namespace tvx::trade {

namespace {

double lineSum(const db::DataSet &lines, const QString &column)
{
    double sum = 0;
    for (int row = 0; row < lines.rowCount(); ++row)
        sum += lines.value(row, column).toDouble();
    return sum;
}

// Text of spaces only counts as blank, but a numeric 0 does not, so an Amount of 0 passes the
// check for a missing amount.
bool blank(const QVariant &value) { return value.isNull() || value.toString().trimmed().isEmpty(); }

} // namespace

bills::BillKind PayBillKind(TradeSide side)
{
    const PayBillTexts &texts = payBillTexts(side);
    const bool purchase = side == TradeSide::Purchase;
    bills::BillKind kind;
    kind.caption = texts.caption;
    kind.moduleNo = texts.moduleNo;
    kind.headerKey = purchase ? QStringLiteral("SQLJHPay") : QStringLiteral("SQLXSPay");
    // The detail query and table names are derived by suffix, so they must follow the header's
    // names.
    kind.linesKey = kind.headerKey + QStringLiteral("Detail");
    kind.headerTable = posting::tradeTables(side).payBill;
    kind.linesTable = kind.headerTable + QStringLiteral("Detail");
    kind.billName = kind.headerTable;
    kind.blankColumn = QStringLiteral("PayOrderNo");
    kind.footerColumns = {QStringLiteral("PayOrderNo"), QStringLiteral("NeedPayAmount"), QStringLiteral("Amount"),
                          QStringLiteral("RealPayAmount"), QStringLiteral("NowCollated"), QStringLiteral("Adjust")};
    // The postings of the red copy rely on these signs: postPayBill runs in the audit's direction
    // and reverses the balances through the negated amounts alone.
    kind.negatedColumns = {QStringLiteral("Amount"), QStringLiteral("TAdjustAmount"), QStringLiteral("NowCollated"),
                           QStringLiteral("Adjust")};
    kind.auditStamp = bills::StampKind::DateOnly;
    kind.reloadBeforeAudit = true;
    return kind;
}

QString PartyField(TradeSide side) { return posting::tradeTables(side).partyKey; }

Status PreparePayBillForSave(bills::BillDocument &bill)
{
    // Reads and writes by column name act on the current row, so the header is put on its row
    // first.
    bill.header.first();
    // Leftover lines from another PayType are dropped before the sum below, so they can't feed
    // TAdjustAmount.
    if (!PayTypeHasLines(bill.header.value(QStringLiteral("PayType")).toInt())) {
        frame::ClearDataSet(bill.lines);
    }
    // Adjust values of 1.5 and 2 give 3.5, which an on-account posting later takes off the
    // account's share. Without lines the header keeps the value it has.
    if (!bill.lines.isEmpty())
        bill.header.setValue(QStringLiteral("TAdjustAmount"),
                             db::roundToScale(lineSum(bill.lines, QStringLiteral("Adjust")), db::AmountScale));
    return bill.header.post();
}

Status ValidatePayBill(TradeSide side, bills::BillDocument &bill)
{
    const PayBillTexts &texts = payBillTexts(side);
    const db::DataSet &header = bill.header;
    const auto failure = [](const QString &text) { return Status::failure(text); };
    if (header.isNull(QStringLiteral("OrderDate")))
        return failure(QString::fromUtf8(BillDateEmptyText));
    if (blank(header.value(PartyField(side))))
        return failure(texts.partyEmpty);
    const int payType = header.value(QStringLiteral("PayType")).toInt();
    // Comes before the account and line rules, which depend on a known type.
    if (!IsPayType(payType))
        return failure(texts.typeEmpty);
    if (PayTypeUsesAccount(payType) && blank(header.value(QStringLiteral("RePayType"))))
        return failure(texts.accountEmpty);
    if (blank(header.value(QStringLiteral("Amount"))))
        return failure(texts.amountEmpty);
    if (PayTypeHasLines(payType)) {
        if (bill.lines.isEmpty())
            return failure(QString::fromUtf8(NoLinesText));
        // Compared at the amount scale because summed doubles can be off in the last digits: 0.1 +
        // 0.2 must match 0.3.
        if (!db::equalAtScale(header.value(QStringLiteral("Amount")).toDouble(),
                              lineSum(bill.lines, QStringLiteral("Amount")), db::AmountScale))
            return failure(texts.sumDiffers);
    }
    return {};
}

} // namespace tvx::trade
