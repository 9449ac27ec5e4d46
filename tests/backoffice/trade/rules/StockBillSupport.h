/*
 * Gives tests of stock bills on either trade side a database of their own and the steps of a
 * bill's life. A test calls saved() to write a bill, then hands the returned document to audit(),
 * unaudit() or reverse(), which build the postings from the side and the bill's order number.
 * Results are read back with number() and text(), straight from the tables. Helpers that return a
 * value report failures with EXPECT and carry on, so later steps still run after a failed one.
 */
#pragma once

// The book of the stock bills' rule tests: the goods bill's master data, a settlement
// account A1 holding 1000, a second supplier and warehouse, the procedures registered, and
// helpers that write, audit, un-audit and reverse stock bills as their windows do.

#include "accountdb/Procedures.h"
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/posting/PaymentPostings.h"
#include "backoffice/posting/StockPostings.h"
#include "backoffice/posting/support/StockInvariant.h"
#include "backoffice/trade/rules/stockbills/StockBillPostings.h"
#include "backoffice/trade/rules/stockbills/StockBills.h"
#include "support/GoodsBillFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace tvx::test {

namespace gb = goodsbill;
using posting::TradeSide;

// A line of a bill written by the tests, and what its header says beyond party and warehouse.
struct Line {
    QString goodsNo;
    double price;
    // A plain goods line sets this and leaves cells empty; a line in colours and sizes gives its
    // amounts in cells and can leave this at 0.
    double quantity = 0;
    QList<gb::Cell> cells = {};
};
struct Header {
    int type = 1;
    // True writes CollateType 1 and names A1 in RePayType; false writes 0 and leaves RePayType as
    // startNew() left it.
    bool atOnce = false;
    QString billOrderNo = {};
};

class StockBillTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        accountdb::registerProcedures();
        posting::registerStockPostings();
        posting::registerPaymentPostings();
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test works on a
        // half-made book.
        ASSERT_TRUE(m_book.made().ok()) << m_book.made().error().toStdString();
        run("INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, Amount) VALUES ('A1', 'A1', 'Till', 1000);"
            "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES ('P2', 'P2', 'Other supplier');"
            "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W2', 'W2', 'Shop')");
    }

    db::Connection &db() { return m_book.db(); }
    // A failing ASSERT returns from this function alone, not from the test that called it.
    void run(const char *script)
    {
        const Status done = db().executeScript(QString::fromUtf8(script));
        ASSERT_TRUE(done.ok()) << done.error().toStdString();
    }
    double number(const QString &sql, const db::Params &params = {})
    {
        const auto value = db().scalar(sql, params);
        EXPECT_TRUE(value) << value.error().toStdString();
        // ASSERT needs a void function, so a failed read is reported and answered with -1e9, far
        // from the amounts a test expects.
        return value ? value->toDouble() : -1e9;
    }
    QString text(const QString &sql, const db::Params &params = {})
    {
        const auto value = db().scalar(sql, params);
        EXPECT_TRUE(value) << value.error().toStdString();
        return value ? value->toString() : QStringLiteral("<failed>");
    }

    std::unique_ptr<bills::BillDocument> document(TradeSide side)
    {
        auto bill = std::make_unique<bills::BillDocument>(db(), m_book.login, trade::StockBillKind(side));
        // The side is captured by value because the document keeps this check after the call has
        // returned.
        bill->validate = [side](bills::BillDocument &b) { return trade::CheckStockBill(side, b); };
        return bill;
    }
    // A new bill to the seeded party and warehouse, saved; the document shows it.
    std::unique_ptr<bills::BillDocument> saved(TradeSide side, const Header &h, const QList<Line> &lines)
    {
        auto bill = document(side);
        EXPECT_TRUE(bill->startNew().ok());
        db::DataSet &header = bill->header;
        header.first();
        header.setValue(posting::tradeTables(side).partyKey, side == TradeSide::Purchase ? gb::Supplier : gb::Client);
        header.setValue(QStringLiteral("StoreNo"), gb::Warehouse);
        header.setValue(QStringLiteral("InOutTypeNo"), h.type);
        header.setValue(QStringLiteral("CollateType"), h.atOnce ? 1 : 0);
        if (h.atOnce)
            header.setValue(QStringLiteral("RePayType"), QStringLiteral("A1"));
        if (!h.billOrderNo.isEmpty())
            header.setValue(QStringLiteral("BillOrderNo"), h.billOrderNo);
        EXPECT_TRUE(header.post().ok());
        // Lines are numbered from 1 in list order, so two lines get 1 and 2.
        int serial = 0;
        for (const Line &line : lines)
            EXPECT_TRUE(gb::AddLine(*bill, ++serial, line.goodsNo, line.price, line.cells, line.quantity).ok());
        const Status st = bill->save();
        EXPECT_TRUE(st.ok()) << st.error().toStdString();
        return bill;
    }
    // The side must be the one the document was made with; it selects the postings and is not
    // compared with the bill here.
    Status audit(TradeSide side, bills::BillDocument &bill)
    {
        return bills::AuditBill(bill, trade::StockBillPostings(side, bill.orderNo()));
    }
    Status unaudit(TradeSide side, bills::BillDocument &bill)
    {
        return bills::UnAuditBill(bill, trade::StockBillPostings(side, bill.orderNo()));
    }
    Status reverse(TradeSide side, bills::BillDocument &bill)
    {
        return bills::InvalidateBill(bill, trade::StockBillPostings(side, bill.orderNo()));
    }

    GoodsBillBook m_book{QStringLiteral("stockbill")};
};

} // namespace tvx::test
