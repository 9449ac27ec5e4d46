#pragma once

// The fixture of the order rule tests: a fresh order book (OrderBook.h) per test and the
// readers its checks use.

#include "backoffice/trade/support/OrderBook.h"

#include <gtest/gtest.h>

#include <string>

namespace tvx::test::orders {

inline std::string str(const QString &s) { return s.toStdString(); }

class OrderTestBase : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerOrderProcedures(); }
    void SetUp() override
    {
        ASSERT_TRUE(m_book.made()) << str(m_book.made().error());
        ASSERT_TRUE(seedOrderBook(db()));
    }
    db::Connection &db() { return m_book.db(); }
    // The first value `sql` reads, as a number; a failed read fails the test.
    double number(const QString &sql, const db::Params &params = {})
    {
        auto v = db().scalar(sql, params);
        EXPECT_TRUE(v) << str(sql) << ": " << str(v.error());
        return v ? v->toDouble() : -1e9;
    }
    void run(const QString &sql)
    {
        const auto done = db().execute(sql);
        ASSERT_TRUE(done) << str(sql) << ": " << str(done.error());
    }

    GoodsBillBook m_book{QStringLiteral("orders")};
};

} // namespace tvx::test::orders
