/*
 * Posts, undoes and reverses the money side of an expense bill. Each hook goes through onStored,
 * which rereads the header from the database and runs one ExpensePosting step on that row, so the
 * fields of the window's copy are not used apart from the order number. Each step first works out
 * who pays, then branches on whether the bill is settled at once: either the partner's balance
 * moves, or a money bill is generated, deleted or negated. The link column ties an expense bill to
 * its money bill; audit writes it, and un-audit and reversal find the money bill through it. Steps
 * stop at the first failure and do not roll back, so the caller has to undo earlier writes.
 */
#include "backoffice/trade/rules/expense/ExpensePostings.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/BalanceUpdates.h"
#include "backoffice/posting/FollowUpBills.h"
#include "backoffice/trade/rules/expense/ExpenseBills.h"
#include "platform/db/Connection.h"

namespace tvx::trade {

using posting::TradeSide;
using posting::TradeTables;

namespace {

// The stored header of an expense bill, so that postings never work on what a stale window
// shows.
Result<db::DataSet> storedBill(db::Connection &connection, const QString &table, const QString &orderNo)
{
    auto stored = connection.query(QStringLiteral("SELECT * FROM %1 WHERE OrderNo = :OrderNo").arg(table),
                                   {{QStringLiteral("OrderNo"), orderNo}});
    // A query that succeeds with no rows is turned into a failure here, so callers that get a data
    // set can rely on it having a row.
    if (stored && stored->isEmpty())
        return Result<db::DataSet>::failure(QStringLiteral("The bill %1 no longer exists.").arg(orderNo));
    // The posting reads fields by column name without a row index, so the data set has to stand on
    // its row before it is handed over.
    if (stored)
        stored->first();
    return stored;
}

// What the money bill generated with an expense bill holds.
struct MoneyBill {
    QString orderNo;
    QString sourceNo; // BillOrderNo: the expense bill it was generated with
    QString account;
    // Used as an already signed amount: un-audit negates it without applying direction() again.
    double amount = 0;
    bool reversed = false;
};

Result<MoneyBill> moneyBill(const db::Connection &connection, const TradeTables &t, const QString &orderNo,
                            const QString &expenseNo)
{
    using R = Result<MoneyBill>;
    // An empty number means the link column was never filled; it gets its own message instead of
    // being reported as a bill that no longer exists.
    if (orderNo.isEmpty())
        return R::failure(QStringLiteral("The bill %1 is settled at once but names no %2 bill.").arg(expenseNo, t.payBill));
    const auto found = connection.query(
        QStringLiteral("SELECT BillOrderNo, RePayType, Amount, HasRed FROM %1 WHERE OrderNo = :OrderNo").arg(t.payBill),
        {{QStringLiteral("OrderNo"), orderNo}});
    if (!found)
        return R::failure(found.error());
    if (found->isEmpty())
        return R::failure(QStringLiteral("The bill %1 generated with bill %2 no longer exists.").arg(orderNo, expenseNo));
    return MoneyBill{orderNo, found->value(0, QStringLiteral("BillOrderNo")).toString(),
                     found->value(0, QStringLiteral("RePayType")).toString(),
                     found->value(0, QStringLiteral("Amount")).toDouble(),
                     found->value(0, QStringLiteral("HasRed")).toInt() == 1};
}

// One expense bill as its postings see it.
class ExpensePosting {
public:
    // Connection, login and header are held by reference, so the object must not outlive the
    // onStored call that creates it.
    ExpensePosting(TradeSide side, db::Connection &connection, const frame::LoginContext &login, db::DataSet &header)
        : m_side(side), m_t(posting::tradeTables(side)), m_connection(connection), m_login(login), m_header(header)
    {
    }

    // Unsettled bills only move the partner's balance. Settled ones generate the money bill first
    // and store its number last, so the link is not written when generating fails.
    Status audit()
    {
        auto who = whoPays();
        if (!who)
            return Status::failure(who.error());
        if (!settledAtOnce())
            return *who == WhoPays::OwnCost ? Status() : movePayable(*who, amount());
        // An own cost has no money bill, so the link is cleared rather than left with whatever the
        // row held.
        if (*who == WhoPays::OwnCost)
            return setLink(QVariant());
        auto payNo = bills::TakeBillNo(m_connection, m_login, m_t.payBill);
        if (!payNo)
            return Status::failure(payNo.error());
        if (Status st = generateMoneyBill(*who, *payNo, orderNo(), memo(orderNo(), false)); !st)
            return st;
        return setLink(*payNo);
    }

    // Refusals come before the first write in both branches, so a refused un-audit changes
    // nothing.
    Status unaudit()
    {
        auto who = whoPays();
        if (!who)
            return Status::failure(who.error());
        if (!settledAtOnce()) {
            // Checked only for unsettled bills: auditing a settled bill fills PayAmount itself, so
            // this test would refuse each such bill with a nonzero amount. Settled bills are
            // tested by refuseDependants instead.
            if (paid())
                return Status::failure(m_side == TradeSide::Purchase
                                           ? QStringLiteral("The bill has paid, unable to anti-audit!")
                                           : QStringLiteral("The bill has received  payment, unable to anti-audit!"));
            return *who == WhoPays::OwnCost ? Status() : movePayable(*who, -amount());
        }
        if (*who == WhoPays::OwnCost)
            return setLink(QVariant());
        auto money = moneyBill(m_connection, m_t, link(), orderNo());
        if (!money)
            return Status::failure(money.error());
        // Must run before the deletes, since it compares against the money bill and searches the
        // payment lines for other payers.
        if (Status st = refuseDependants(*money); !st)
            return st;
        // Lines go before their header. Both deletes use the number read earlier into money, which
        // stays usable after the row is gone.
        for (const QString &table : {m_t.payBill + QStringLiteral("Detail"), m_t.payBill})
            if (auto deleted = m_connection.execute(QStringLiteral("DELETE FROM %1 WHERE OrderNo = :OrderNo").arg(table),
                                                    {{QStringLiteral("OrderNo"), money->orderNo}});
                !deleted)
                return Status::failure(deleted.error());
        if (Status st = posting::SetBillPayAmount(m_connection, m_t.expenseBill, orderNo(), 0, true); !st)
            return st;
        // Takes back what generateMoneyBill moved, using the money bill's own account and amount
        // rather than the expense bill's. A money bill holding -100 moved the account by
        // accountSign * -100 and now moves it by accountSign * 100.
        if (Status st = posting::UpdateAccountAmount(m_connection, money->account, true, -m_t.accountSign * money->amount);
            !st)
            return st;
        return setLink(QVariant());
    }

    // On the stored red copy: its amount is the reversed bill's, negated.
    Status reverse()
    {
        auto who = whoPays();
        if (!who)
            return Status::failure(who.error());
        if (*who == WhoPays::OwnCost)
            return {};
        if (!settledAtOnce())
            return movePayable(*who, amount());
        // The red copy's link column is expected to still name the money bill of the reversed
        // bill; that is the one looked up and marked below.
        auto money = moneyBill(m_connection, m_t, link(), orderNo());
        if (!money)
            return Status::failure(money.error());
        // With the money bill already reversed, no second red one is made; the negated amount goes
        // to the partner's balance as for an unsettled bill.
        if (money->reversed) {
            if (Status st = movePayable(*who, amount()); !st)
                return st;
        } else {
            auto payNo = bills::TakeBillNo(m_connection, m_login, m_t.payBill);
            if (!payNo)
                return Status::failure(payNo.error());
            // The red money bill pays the red copy, while its memo names the reversed expense
            // bill, taken from the old money bill's source number.
            if (Status st = generateMoneyBill(*who, *payNo, orderNo(), memo(money->sourceNo, true)); !st)
                return st;
        }
        // Runs after both branches; where the flag was already set, writing 1 again changes
        // nothing.
        return Status::of(m_connection.execute(QStringLiteral("UPDATE %1 SET HasRed = 1 WHERE OrderNo = :OrderNo").arg(m_t.payBill),
                                               {{QStringLiteral("OrderNo"), money->orderNo}}));
    }

private:
    QString orderNo() const { return m_header.text(QStringLiteral("OrderNo")); }
    QString link() const { return m_header.text(m_t.payLink); }
    double amount() const { return m_header.value(QStringLiteral("Amount")).toDouble(); }
    bool settledAtOnce() const { return m_header.value(QStringLiteral("CollateType")).toInt() != 0; }
    bool paid() const
    {
        // An adjustment counts as a payment too. Null columns read as 0 and so count as unpaid.
        return m_header.value(QStringLiteral("PayAmount")).toDouble() != 0
            || m_header.value(QStringLiteral("AdjustAmount")).toDouble() != 0;
    }
    // Fails when WhoPaysOf does not accept the stored type; the three steps call it first, before
    // they write.
    Result<WhoPays> whoPays() const { return WhoPaysOf(m_side, m_header.text(QStringLiteral("ExpenseType"))); }

    // +1 when the partner's payable grows and the money bill is positive (a payment to the
    // supplier, a receipt from the client), -1 otherwise.
    double direction(WhoPays who) const
    {
        const bool partnerPays = who == WhoPays::Partner;
        // Purchase with the partner paying compares true with true and gives 1; sales with the
        // partner paying compares false with true and gives -1. OwnCost would fall in with "we
        // pay", so callers must return before reaching this.
        return (m_side == TradeSide::Purchase) == partnerPays ? 1.0 : -1.0;
    }

    // The value carries the sign of the operation: audit passes the amount, un-audit its negative,
    // and reversal the copy's already negative amount. For a purchase the partner pays, 100 gives
    // +100 at audit and -100 in the other two.
    Status movePayable(WhoPays who, double value)
    {
        return posting::UpdatePartyBalance(m_connection, m_side, m_header.text(m_t.partyKey), 0, direction(who) * value,
                                           true);
    }

    QString memo(const QString &expenseNo, bool reversal) const
    {
        if (m_side == TradeSide::Purchase)
            return (reversal ? QStringLiteral("The bill is generated from Paid  of Invalided Purchase Expense Bill  '%1'")
                             : QStringLiteral("The bill is generated from Paid  of Purchase Expense Bill  '%1'"))
                .arg(expenseNo);
        return (reversal ? QStringLiteral("The bill is generated from Gathering  of invalided Sales Expense Bill  '%1'")
                         : QStringLiteral("The bill is generated from Gathering  of Sales Expense Bill  '%1'"))
            .arg(expenseNo);
    }

    // The audited money bill paying this bill's amount, the bill's PayAmount and the account.
    Status generateMoneyBill(WhoPays who, const QString &payNo, const QString &paidBillNo, const QString &memo)
    {
        // The sign comes from who pays, not from the amount. On a red copy the amount itself is
        // negative, which turns the account move below around without a separate case.
        const bool positive = direction(who) > 0;
        const posting::SourceBill source{m_side, m_t.expenseBill, m_header};
        const QString checkMan = m_login.CurrentUserName;
        // The memo parameter hides the member function of the same name here, so this is the
        // finished text.
        if (Status st = posting::InsertPayBill(m_connection, source, payNo, memo, 1, positive, checkMan); !st)
            return st;
        if (Status st = posting::InsertPayBillLine(m_connection, source, payNo, paidBillNo, memo, positive); !st)
            return st;
        if (Status st = posting::SetBillPayAmount(m_connection, m_t.expenseBill, paidBillNo, amount(), true); !st)
            return st;
        return posting::UpdateAccountAmount(m_connection, m_header.text(QStringLiteral("RePayType")), true,
                                            m_t.accountSign * direction(who) * amount());
    }

    // The generated bill goes with the un-audit only while nothing else hangs on it.
    Status refuseDependants(const MoneyBill &money) const
    {
        const QString kind = m_side == TradeSide::Purchase ? QStringLiteral("payment") : QStringLiteral("receipt");
        // Un-audit deletes the money bill, so a link that points at a bill generated from
        // something else has to stop it.
        if (money.sourceNo != orderNo())
            return Status::failure(
                QStringLiteral("The %1 bill %2 was not generated with this bill, unable to anti-audit!").arg(kind, money.orderNo));
        if (money.reversed)
            return Status::failure(
                QStringLiteral("The %1 bill %2 generated with this bill has been invalided, unable to anti-audit!")
                    .arg(kind, money.orderNo));
        // MIN without grouping returns one row even when nothing matches, with a null value, so
        // null means no other payer; otherwise it supplies one bill number for the message. The
        // money bill's own line pays this bill too and is therefore excluded.
        const auto other = m_connection.scalar(
            QStringLiteral("SELECT MIN(OrderNo) FROM %1Detail WHERE PayOrderNo = :BillNo AND TableType = '2' "
                           "AND OrderNo <> :OwnNo")
                .arg(m_t.payBill),
            {{QStringLiteral("BillNo"), orderNo()}, {QStringLiteral("OwnNo"), money.orderNo}});
        if (!other)
            return Status::failure(other.error());
        if (!other->isNull())
            return Status::failure(QStringLiteral("The %1 bill %2 has paid this bill as well, unable to anti-audit!")
                                       .arg(kind, other->toString()));
        return {};
    }

    // A null QVariant clears the column, which is how un-audit and own costs remove the link.
    Status setLink(const QVariant &payNo)
    {
        return Status::of(m_connection.execute(
            QStringLiteral("UPDATE %1 SET %2 = :PayNo WHERE OrderNo = :OrderNo").arg(m_t.expenseBill, m_t.payLink),
            {{QStringLiteral("PayNo"), payNo}, {QStringLiteral("OrderNo"), orderNo()}}));
    }

    TradeSide m_side;
    const TradeTables &m_t;
    db::Connection &m_connection;
    const frame::LoginContext &m_login;
    db::DataSet &m_header;
};

// Runs `step` on the stored header of the bill.
Status onStored(TradeSide side, bills::BillDocument &bill, Status (ExpensePosting::*step)())
{
    // value(0, ...) needs a row, so a document without a header row is looked up with an empty
    // number instead.
    const QString orderNo = bill.header.isEmpty() ? QString() : bill.header.value(0, QStringLiteral("OrderNo")).toString();
    auto stored = storedBill(bill.connection(), bill.kind().headerTable, orderNo);
    if (!stored)
        return Status::failure(stored.error());
    // stored is declared before posting and so outlives it, which the header reference inside
    // requires.
    ExpensePosting posting(side, bill.connection(), bill.login(), *stored);
    return (posting.*step)();
}

} // namespace

bills::PostingHooks ExpenseBillPostings(TradeSide side)
{
    // The hooks are filled by position: audit, un-audit, reversal. The side is captured by value
    // because the lambdas are used after this function returns.
    return {
        [side](bills::BillDocument &bill) { return onStored(side, bill, &ExpensePosting::audit); },
        [side](bills::BillDocument &bill) { return onStored(side, bill, &ExpensePosting::unaudit); },
        [side](bills::BillDocument &copy) { return onStored(side, copy, &ExpensePosting::reverse); },
    };
}

} // namespace tvx::trade
