#pragma once

// The base of the payment and follow-up tests: the posting book of PostingTestBase with the
// payment procedures registered, supplier S1 and client C1 without balances, the settlement
// account A1 holding 1000, G1 at cost price 6 and an operator "clerk" logged in.

#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/PaymentPostings.h"
#include "backoffice/posting/support/PostingTestBase.h"

#include <string>

namespace tvx::test {

inline std::string str(const QString &s) { return s.toStdString(); }

class PaymentTestBase : public PostingTestBase {
protected:
    void SetUp() override
    {
        PostingTestBase::SetUp();
        posting::registerPaymentPostings();
        login.CurrentUserName = QStringLiteral("clerk");
        run("INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES ('S1', 'S1', 'Supplier')");
        run("INSERT INTO JBClient (ClientNo, ClientCode, ClientName, SDayMax, SAmountMax) "
            "VALUES ('C1', 'C1', 'Client', 30, 5000)");
        run("INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, Amount) "
            "VALUES ('A1', 'A1', 'Cash', 1000)");
        run("UPDATE JBGoods SET CostPrice = 6 WHERE GoodsNo = 'G1'");
    }

    void run(const QString &sql)
    {
        if (auto r = db().execute(sql); !r)
            ADD_FAILURE() << str(sql) << ": " << str(r.error());
    }
    void run(const char *sql) { run(QString::fromUtf8(sql)); }
    double number(const char *sql) { return PostingTestBase::number(QString::fromUtf8(sql)); }
    double number(const QString &sql) { return PostingTestBase::number(sql); }
    db::DataSet rows(const QString &sql)
    {
        auto set = db().query(sql);
        if (!set)
            ADD_FAILURE() << str(set.error());
        return set.valueOr(db::DataSet());
    }

    frame::LoginContext login;
};

} // namespace tvx::test
