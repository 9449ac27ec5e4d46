/*
 * Moves bill, party and account balances when a payment or receipt bill is audited, un-audited or
 * reversed. The three hooks from PayBillPostings share postPayBill, which picks its moves by
 * PayType and takes their direction from `add`. The audit posts first and then has
 * CheckLinesStillOpen compare the stored amounts, which by then include this bill. A refusal there
 * comes after balances were changed, so the surrounding transaction has to roll them back. The
 * un-audit makes its check first and posts afterwards.
 */
#include "backoffice/trade/rules/payments/PayBillPostings.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/posting/BalanceUpdates.h"
#include "backoffice/posting/FollowUpChecks.h"
#include "backoffice/trade/rules/payments/PayBillTexts.h"
#include "backoffice/trade/rules/payments/PayBills.h"
#include "backoffice/trade/rules/payments/PayTypes.h"
#include "platform/db/Connection.h"
#include "platform/db/Scale.h"
#include "shared/routines/DataSetRoutines.h"

#include <cmath>

namespace tvx::trade {

namespace {

// The lines that name a bill; the window's padding rows post nothing.
Result<db::DataSet> postedLines(const db::DataSet &lines)
{
    // Works on a copy, so dropping the padding rows doesn't touch the lines of the open bill.
    db::DataSet named = lines;
    if (Status st = frame::DeleteBlankRows(named, QStringLiteral("PayOrderNo")); !st)
        return Result<db::DataSet>::failure(st.error());
    return named;
}

// The moves of the bill's PayType, each `add` as the balance routines take it.
Status postPayBill(TradeSide side, bills::BillDocument &bill, bool add)
{
    // The values below are written for the audit; un-auditing passes the same values with `add`
    // false, so a sign changed here changes both directions alike.
    db::Connection &connection = bill.connection();
    const db::DataSet &header = bill.header;
    const QString party = header.value(0, PartyField(side)).toString();
    const QString account = header.value(0, QStringLiteral("RePayType")).toString();
    const double amount = header.value(0, QStringLiteral("Amount")).toDouble();
    const double adjusted = header.value(0, QStringLiteral("TAdjustAmount")).toDouble();
    const double accountSign = posting::tradeTables(side).accountSign;
    // The argument before the value selects the party balance: 0 is the payable, 1 the advance.
    const auto payable = [&](double value) { return posting::UpdatePartyBalance(connection, side, party, 0, value, add); };
    const auto advance = [&](double value) { return posting::UpdatePartyBalance(connection, side, party, 1, value, add); };
    // accountSign turns the amount into the side's cash direction, so the cases below can pass
    // plain amounts for both sides.
    const auto moveAccount = [&](double value) {
        return posting::UpdateAccountAmount(connection, account, add, accountSign * value);
    };
    const auto payLines = [&]() -> Status {
        auto lines = postedLines(bill.lines);
        if (!lines)
            return Status::failure(lines.error());
        return side == TradeSide::Purchase ? posting::PostJHPayLines(connection, *lines, add)
                                           : posting::PostXSReceiveLines(connection, *lines, add);
    };
    // The paid bills first, then the party, then the account, as every posting orders them.
    switch (PayType(header.value(0, QStringLiteral("PayType")).toInt())) {
    // The adjustment settles debt without money: with Amount 100 and TAdjustAmount 5 the payable
    // falls by 100, but the account moves by 95.
    case PayType::OnAccount:
        if (Status st = payLines(); !st)
            return st;
        if (Status st = payable(-amount); !st)
            return st;
        return moveAccount(amount - adjusted);
    case PayType::Advance:
        if (Status st = advance(amount); !st)
            return st;
        return moveAccount(amount);
    // An advance paid earlier is used up against the debt, so no account moves here.
    case PayType::AdvanceOffset:
        if (Status st = payLines(); !st)
            return st;
        if (Status st = payable(-amount); !st)
            return st;
        return advance(-amount);
    case PayType::TurnToAdvance:
        if (Status st = payable(amount); !st)
            return st;
        return advance(amount);
    case PayType::Direct:
        if (Status st = payable(-amount); !st)
            return st;
        return moveAccount(amount);
    }
    // Reached when PayType matches no case, for example 0 from an empty field; nothing has been
    // posted by then.
    return Status::failure(payBillTexts(side).typeEmpty);
}

Status auditPayBill(TradeSide side, bills::BillDocument &bill)
{
    // Must run before the check below, which takes the stored amounts as already including this
    // bill's allotment.
    if (Status st = postPayBill(side, bill, true); !st)
        return st;
    // Types without lines touch no other bill, so there is nothing to compare.
    if (!PayTypeHasLines(bill.header.value(0, QStringLiteral("PayType")).toInt()))
        return {};
    auto lines = postedLines(bill.lines);
    if (!lines)
        return Status::failure(lines.error());
    return CheckLinesStillOpen(bill.connection(), side, bill.header.value(0, PartyField(side)).toString(), *lines);
}

Status unauditPayBill(TradeSide side, bills::BillDocument &bill)
{
    const posting::TradeTables &t = posting::tradeTables(side);
    // Looks for a stock bill that links to this payment through its payLink column. The check
    // comes before any balance is moved back.
    auto generated = posting::SourceHasAuditedPayBill(bill.connection(), t.payBill, t.stockBill, t.payLink,
                                                      bill.orderNo());
    if (!generated)
        return Status::failure(generated.error());
    if (*generated)
        return Status::failure(payBillTexts(side).generatedRefusal);
    return postPayBill(side, bill, false);
}

} // namespace

bills::PostingHooks PayBillPostings(TradeSide side)
{
    // The hooks capture `side` by value because they are called after this function has returned.
    // The third one posts the red copy with `add` true: its amounts are already negated, so
    // un-audit direction would reverse the sign twice. It skips the open check of the audit.
    return {
        [side](bills::BillDocument &bill) { return auditPayBill(side, bill); },
        [side](bills::BillDocument &bill) { return unauditPayBill(side, bill); },
        [side](bills::BillDocument &copy) { return postPayBill(side, copy, true); },
    };
}

Status CheckLinesStillOpen(const db::Connection &connection, TradeSide side, const QString &partyNo,
                           const db::DataSet &lines)
{
    const posting::TradeTables &t = posting::tradeTables(side);
    for (int row = 0; row < lines.rowCount(); ++row) {
        const QString billNo = lines.value(row, QStringLiteral("PayOrderNo")).toString();
        // TableType 2 means an expense bill; other values, null included, are looked up among the
        // stock bills.
        const QString table = lines.value(row, QStringLiteral("TableType")).toInt() == 2 ? t.expenseBill : t.stockBill;
        auto stored = connection.query(
            QStringLiteral("SELECT Amount, PayAmount, AdjustAmount FROM %1 WHERE OrderNo = :OrderNo AND CheckFlag = 1 "
                           "AND COALESCE(RedFlag, 0) = 0 AND COALESCE(HasRed, 0) = 0 AND %2 = :PartyNo")
                .arg(table, t.partyKey),
            {{QStringLiteral("OrderNo"), billNo}, {QStringLiteral("PartyNo"), partyNo}});
        if (!stored)
            return Status::failure(stored.error());
        // The query carries all conditions at once, so a missing, un-audited, red or reversed bill
        // and one of another party end in the same text.
        if (stored->isEmpty())
            return Status::failure(QString::fromUtf8(BillNotOpenText).arg(billNo));
        // The stored amounts hold this bill's allotment already.
        const double allotted = db::roundToScale(std::abs(lines.value(row, QStringLiteral("NowCollated")).toDouble()
                                                          + lines.value(row, QStringLiteral("Adjust")).toDouble()),
                                                 db::AmountScale);
        const double amount = db::roundToScale(std::abs(stored->value(0, QStringLiteral("Amount")).toDouble()),
                                               db::AmountScale);
        // Payment and adjustment are summed before the absolute value is taken, so an adjustment
        // of opposite sign reduces what counts as settled.
        const double settled = db::roundToScale(std::abs(stored->value(0, QStringLiteral("PayAmount")).toDouble()
                                                         + stored->value(0, QStringLiteral("AdjustAmount")).toDouble()),
                                                db::AmountScale);
        // Being settled exactly to the amount passes. The text names what was open before this
        // bill: for an amount of 100, now settled at 120 with 50 from this line, that is 100 -
        // (120 - 50) = 30.
        if (settled > amount)
            return Status::failure(QString::fromUtf8(PaidBeyondOpenText)
                                       .arg(billNo, QString::number(amount - (settled - allotted), 'f', 2)));
    }
    return {};
}

} // namespace tvx::trade
