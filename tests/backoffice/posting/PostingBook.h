#pragma once

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/PaymentPostings.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>

namespace tvx::test {

inline std::string str(const QString &s) { return s.toStdString(); }

// A book for the posting tests: supplier S1 and client C1 without balances, warehouse W1, goods
// G1 at cost price 6 and the settlement account A1 holding 1000.
class PostingBook {
public:
    PostingBook()
    {
        accountdb::registerProcedures();
        posting::registerPaymentPostings();
        login.CurrentUserName = QStringLiteral("clerk");
        if (Status st = accountdb::createBookSchema(db()); !st)
            ADD_FAILURE() << str(st.error());
        run("INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES ('S1', 'S1', 'Supplier')");
        run("INSERT INTO JBClient (ClientNo, ClientCode, ClientName, SDayMax, SAmountMax) "
            "VALUES ('C1', 'C1', 'Client', 30, 5000)");
        run("INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', 'W1', 'Warehouse')");
        run("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CostPrice) VALUES ('G1', 'G1', 'Goods', 6)");
        run("INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, Amount) "
            "VALUES ('A1', 'A1', 'Cash', 1000)");
    }

    db::Connection &db() { return m_catalog.connection(); }

    void run(const QString &sql)
    {
        if (auto r = db().execute(sql); !r)
            ADD_FAILURE() << str(sql) << ": " << str(r.error());
    }
    void run(const char *sql) { run(QString::fromUtf8(sql)); }

    // The first column of the first row as a number; -9999 when there is no row.
    double number(const QString &sql)
    {
        const auto value = db().scalar(sql);
        if (!value)
            ADD_FAILURE() << str(value.error());
        return value.valueOr(QVariant()).isNull() ? -9999 : value->toDouble();
    }
    double number(const char *sql) { return number(QString::fromUtf8(sql)); }

    db::DataSet rows(const QString &sql)
    {
        auto set = db().query(sql);
        if (!set)
            ADD_FAILURE() << str(set.error());
        return set.valueOr(db::DataSet());
    }

    // Runs `work` in one transaction, committed when it succeeds and rolled back otherwise.
    template <typename Work>
    Status inTransaction(Work &&work)
    {
        db::Transaction tx(db());
        if (!tx.started())
            return tx.beginStatus();
        if (Status st = work(); !st)
            return st;
        return tx.commit();
    }

    frame::LoginContext login;

private:
    ScratchCatalog m_catalog{QStringLiteral("posting")};
};

} // namespace tvx::test
