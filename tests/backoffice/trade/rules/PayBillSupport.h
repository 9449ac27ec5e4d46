/*
 * Builds payment and receipt documents over a seeded database and reads back the amounts that
 * posting them moves. The side passed to each helper picks the tables, the party column and the
 * party number, so one test body can serve suppliers and clients alike. SetUp must have run first;
 * draft then composes an unsaved document, newBill adds the save, and figures with expectFigures
 * turns the stored state into one value that can be compared.
 */
#pragma once

// The book of the payment and receipt bill tests: PaymentTestBase's parties and account A1
// (1000), both parties owing 500, and for each side two audited stock bills B1 (100) and B2
// (200) and an audited expense bill E1 (50) of supplier S1 or client C1. newBill drafts and
// saves a bill through the rules the window uses.

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/posting/TradeSide.h"
#include "backoffice/posting/support/PaymentTestBase.h"
#include "backoffice/trade/rules/payments/PayBills.h"

#include <memory>

namespace tvx::test {

// One settled bill of a payment. draft stores nowCollated + adjust as the line's Amount, so an
// adjustment counts towards the line total as money does.
struct PayLine {
    QString billNo;
    int tableType = 1;
    double nowCollated = 0;
    double adjust = 0;
};

// What the audits move: the party's payable and advance, the account, the paid and adjusted
// amounts of B1, B2 and E1.
struct PayFigures {
    // Filled by position in figures and in the expected values of tests. All seven are doubles, so
    // a changed order still compiles and compares the wrong amounts.
    double payable, advance, account, b1Paid, b2Paid, b2Adjusted, e1Paid;
};

class PayBillTestBase : public PaymentTestBase {
protected:
    void SetUp() override
    {
        PaymentTestBase::SetUp();
        login.OrgDptNo = QStringLiteral("1000");
        // No WHERE clause, so each supplier in the table owes 500, not only S1. The debt is set by
        // hand and is more than the seeded bills add up to: 100 + 200 + 50 = 350.
        run("UPDATE JBSupplier SET NeedPay = 500, AdvanceAmount = 0");
        run("UPDATE JBClient SET NeedRecive = 500, AdvanceAmount = 0");
        for (const posting::TradeSide side : {posting::TradeSide::Purchase, posting::TradeSide::Sales}) {
            const posting::TradeTables &t = posting::tradeTables(side);
            const QString party = side == posting::TradeSide::Purchase ? QStringLiteral("S1") : QStringLiteral("C1");
            // The four strings fill %1 to %4 in one pass; the amount follows in a call of its own
            // because that overload takes strings only. PayAmount and AdjustAmount start at 0,
            // which leaves each bill open in full.
            for (const auto &[table, no, amount] :
                 {std::tuple{t.stockBill, "B1", 100}, std::tuple{t.stockBill, "B2", 200}, std::tuple{t.expenseBill, "E1", 50}})
                run(QStringLiteral("INSERT INTO %1 (OrderNo, OrderDate, %2, Amount, PayAmount, AdjustAmount, CheckFlag) "
                                   "VALUES ('%3', CURRENT_DATE, '%4', %5, 0, 0, 1)")
                        .arg(table, t.partyKey, QString::fromLatin1(no), party)
                        .arg(amount));
        }
    }

    static QString party(posting::TradeSide side)
    {
        return side == posting::TradeSide::Purchase ? QStringLiteral("S1") : QStringLiteral("C1");
    }

    // Returns a filled but unsaved document, so a test can still spoil a field before saving.
    // Failures here are EXPECTs, because ASSERT needs a void function, and the document is
    // returned even after one.
    std::unique_ptr<bills::BillDocument> draft(posting::TradeSide side, int payType, double amount,
                                               const QList<PayLine> &lines, const QString &partyNo = {})
    {
        auto doc = std::make_unique<bills::BillDocument>(db(), login, trade::PayBillKind(side));
        // Preparation has to succeed before validation looks at the bill, and the first failure is
        // the one returned. side is captured by value because the lambda lives on in the document
        // after draft has returned.
        doc->validate = [side](bills::BillDocument &bill) -> Status {
            if (Status st = trade::PreparePayBillForSave(bill); !st)
                return st;
            return trade::ValidatePayBill(side, bill);
        };
        const Status started = doc->startNew();
        EXPECT_TRUE(started) << str(started.error());
        doc->header.first();
        // An empty partyNo means the side's default party, so a test that wants no party must
        // clear the field afterwards.
        doc->header.setValue(trade::PartyField(side), partyNo.isEmpty() ? party(side) : partyNo);
        doc->header.setValue(QStringLiteral("PayType"), payType);
        doc->header.setValue(QStringLiteral("RePayType"), QStringLiteral("A1"));
        doc->header.setValue(QStringLiteral("Amount"), amount);
        EXPECT_TRUE(doc->header.post());
        int serial = 0;
        for (const PayLine &line : lines) {
            doc->lines.append();
            // Numbers the lines from 1 in the order of the list.
            doc->lines.setValue(QStringLiteral("SerialNo"), ++serial);
            doc->lines.setValue(QStringLiteral("PayOrderNo"), line.billNo);
            doc->lines.setValue(QStringLiteral("TableType"), line.tableType);
            doc->lines.setValue(QStringLiteral("NowCollated"), line.nowCollated);
            doc->lines.setValue(QStringLiteral("Adjust"), line.adjust);
            doc->lines.setValue(QStringLiteral("Amount"), line.nowCollated + line.adjust);
            EXPECT_TRUE(doc->lines.post());
        }
        return doc;
    }

    // Saves but does not audit, so the balances read by figures are not yet expected to move. A
    // failed save is recorded and the document is still handed back.
    std::unique_ptr<bills::BillDocument> newBill(posting::TradeSide side, int payType, double amount,
                                                 const QList<PayLine> &lines, const QString &partyNo = {})
    {
        auto doc = draft(side, payType, amount, lines, partyNo);
        const Status saved = doc->save();
        EXPECT_TRUE(saved) << str(saved.error());
        return doc;
    }

    // Reads the side's default party, even if the bill was drafted for another one through
    // partyNo. The account is A1 on both sides.
    PayFigures figures(posting::TradeSide side)
    {
        const posting::TradeTables &t = posting::tradeTables(side);
        const QString partyRow = QStringLiteral("FROM %1 WHERE %2 = '%3'").arg(t.party, t.partyKey, party(side));
        const auto paid = [&](const QString &table, const char *no, const char *column) {
            return number(QStringLiteral("SELECT COALESCE(%1, 0) FROM %2 WHERE OrderNo = '%3'")
                              .arg(QString::fromLatin1(column), table, QString::fromLatin1(no)));
        };
        return {number(QStringLiteral("SELECT %1 ").arg(t.payable) + partyRow),
                number(QStringLiteral("SELECT AdvanceAmount ") + partyRow),
                number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'"),
                paid(t.stockBill, "B1", "PayAmount"),
                paid(t.stockBill, "B2", "PayAmount"),
                paid(t.stockBill, "B2", "AdjustAmount"),
                paid(t.expenseBill, "E1", "PayAmount")};
    }
};

// Compares with EXPECT, so one run reports each amount that differs. Failures point into this
// helper; a SCOPED_TRACE in the caller tells which call it was.
inline void expectFigures(const PayFigures &got, const PayFigures &want)
{
    EXPECT_DOUBLE_EQ(got.payable, want.payable);
    EXPECT_DOUBLE_EQ(got.advance, want.advance);
    EXPECT_DOUBLE_EQ(got.account, want.account);
    EXPECT_DOUBLE_EQ(got.b1Paid, want.b1Paid);
    EXPECT_DOUBLE_EQ(got.b2Paid, want.b2Paid);
    EXPECT_DOUBLE_EQ(got.b2Adjusted, want.b2Adjusted);
    EXPECT_DOUBLE_EQ(got.e1Paid, want.e1Paid);
}

} // namespace tvx::test
