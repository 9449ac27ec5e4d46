#pragma once

// The base of the stock bills' rule tests: the posting book (W1 holds G1 "Shirt" R/S 10,
// R/M 10, B/S 10 and G2 "Belt" 30) with an operator, and the helpers that drive a bill as
// its window would.

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/support/PostingTestBase.h"
#include "backoffice/posting/support/StockInvariant.h"

#include <string>

namespace tvx::test {

class StockBillTestBase : public PostingTestBase {
protected:
    void SetUp() override
    {
        PostingTestBase::SetUp();
        login.CurrentUserName = QStringLiteral("Ann");
        login.OrgDptNo = QStringLiteral("1000");
    }

    static std::string str(const QString &s) { return s.toStdString(); }

    void run(const QString &sql)
    {
        if (auto r = db().execute(sql); !r)
            ADD_FAILURE() << str(sql) << ": " << str(r.error());
    }
    double stock(const char *goodsNo, const char *colorNo = nullptr, const char *sizeNo = nullptr)
    {
        if (!colorNo)
            return number(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM CKCurrStore WHERE StoreNo = 'W1' AND GoodsNo = '%1'")
                              .arg(QLatin1String(goodsNo)));
        return number(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM CKCurrStoreCS WHERE StoreNo = 'W1' "
                                     "AND GoodsNo = '%1' AND ColorNo = '%2' AND SizeNo = '%3'")
                          .arg(QLatin1String(goodsNo), QLatin1String(colorNo), QLatin1String(sizeNo)));
    }
    // A new bill of `kind` in warehouse W1.
    std::unique_ptr<bills::BillDocument> newBill(const bills::BillKind &kind)
    {
        auto bill = std::make_unique<bills::BillDocument>(db(), login, kind);
        const Status started = bill->startNew();
        EXPECT_TRUE(started) << str(started.error());
        bill->header.first();
        bill->header.setValue(QStringLiteral("StoreNo"), QStringLiteral("W1"));
        EXPECT_TRUE(bill->header.post());
        return bill;
    }
    // Appends line `serialNo` of `goodsNo` at its cost price, as the goods fill does; current
    // afterwards.
    void appendLine(bills::BillDocument &bill, int serialNo, const QString &goodsNo)
    {
        ASSERT_TRUE(bill.lines.append());
        bill.lines.setValue(QStringLiteral("SerialNo"), serialNo);
        bill.lines.setValue(QStringLiteral("GoodsNo"), goodsNo);
        bill.lines.setValue(QStringLiteral("CKPrice"),
                            number(QStringLiteral("SELECT COALESCE(MAX(CostPrice), 0) FROM JBGoods WHERE GoodsNo = :GoodsNo"),
                                   {{QStringLiteral("GoodsNo"), goodsNo}}));
    }

    frame::LoginContext login;
};

} // namespace tvx::test
