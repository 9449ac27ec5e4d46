#pragma once

// The base of the headless posting tests: a fresh account book with the procedures
// registered, goods G1 (with colours/sizes) and G2 and warehouses W1 and W2 seeded, and
// opening stock in W1 of G1 R/S 10, R/M 10, B/S 10 and G2 30.

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/posting/StockPostings.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"
#include "backoffice/posting/support/StockBillSeed.h"

#include <gtest/gtest.h>

namespace tvx::test {

class PostingTestBase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        accountdb::registerProcedures();
        posting::registerStockPostings();
    }
    void SetUp() override
    {
        ASSERT_TRUE(accountdb::createBookSchema(db()));
        seedGoodsAndStores(db());
        for (const char *sql :
             {"INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('W1', 'G1', 30), ('W1', 'G2', 30)",
              "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES ('W1', 'G1', 'R', 'S', 10), "
              "('W1', 'G1', 'R', 'M', 10), ('W1', 'G1', 'B', 'S', 10)"})
            ASSERT_TRUE(db().execute(QString::fromLatin1(sql)));
    }
    db::Connection &db() { return m_catalog.connection(); }
    double number(const QString &sql, const db::Params &params = {})
    {
        const auto value = db().scalar(sql, params);
        EXPECT_TRUE(value) << value.error().toStdString();
        return value ? value->toDouble() : -1e9;
    }
    // Runs `work` in one transaction and commits it when it succeeds.
    template <typename Work>
    Status inTransaction(Work work)
    {
        db::Transaction tx(db());
        if (!tx.started())
            return tx.beginStatus();
        if (Status s = work(); !s)
            return s;
        return tx.commit();
    }

    ScratchCatalog m_catalog{QStringLiteral("post")};
};

} // namespace tvx::test
