#pragma once

// Checks of the stock tables after a sequence of postings:
//  - stockIsConsistent: in every warehouse, the stock of each goods that has colour/size
//    stock equals the sum of that colour/size stock (and no colour/size row lacks its goods
//    row);
//  - StockLedger: the stock equals the stock at the start plus what the test says it posted.

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <map>
#include <tuple>

namespace tvx::test {

inline ::testing::AssertionResult stockIsConsistent(db::Connection &connection)
{
    const auto drift = connection.query(QStringLiteral(
        "SELECT c.StoreNo, c.GoodsNo, MAX(COALESCE(s.Quantity, 0)) AS Goods, SUM(c.Quantity) AS ColorSizes, "
        "COUNT(s.GoodsNo) AS GoodsRows FROM CKCurrStoreCS c LEFT JOIN CKCurrStore s "
        "ON s.StoreNo = c.StoreNo AND s.GoodsNo = c.GoodsNo GROUP BY c.StoreNo, c.GoodsNo "
        "HAVING COUNT(s.GoodsNo) = 0 OR ABS(MAX(COALESCE(s.Quantity, 0)) - SUM(c.Quantity)) > 0.0005 "
        "ORDER BY c.StoreNo, c.GoodsNo"));
    if (!drift)
        return ::testing::AssertionFailure() << drift.error().toStdString();
    if (drift->isEmpty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (int row = 0; row < drift->rowCount(); ++row)
        failure << "warehouse " << drift->value(row, QStringLiteral("StoreNo")).toString().toStdString() << " goods "
                << drift->value(row, QStringLiteral("GoodsNo")).toString().toStdString() << ": goods stock "
                << drift->value(row, QStringLiteral("Goods")).toDouble() << " (rows "
                << drift->value(row, QStringLiteral("GoodsRows")).toInt() << "), colour/size stock "
                << drift->value(row, QStringLiteral("ColorSizes")).toDouble() << "; ";
    return failure;
}

// What the postings of a test should have left: the stock read when the ledger is made plus
// every quantity recorded with post() (signed: into the warehouse positive).
class StockLedger {
public:
    explicit StockLedger(db::Connection &connection) : m_connection(connection)
    {
        m_goods = read(QStringLiteral("SELECT StoreNo, GoodsNo, '' AS ColorNo, '' AS SizeNo, Quantity FROM CKCurrStore"));
        m_colorSizes = read(QStringLiteral("SELECT StoreNo, GoodsNo, ColorNo, SizeNo, Quantity FROM CKCurrStoreCS"));
    }

    // A goods posted without colour/size rows.
    void post(const QString &store, const QString &goods, double quantity) { m_goods[{store, goods, {}, {}}] += quantity; }
    // A colour/size row, which moves its goods as well.
    void post(const QString &store, const QString &goods, const QString &color, const QString &size, double quantity)
    {
        m_colorSizes[{store, goods, color, size}] += quantity;
        m_goods[{store, goods, {}, {}}] += quantity;
    }

    // The stock tables hold exactly the ledger (rows the ledger has at 0 may be missing) and
    // stockIsConsistent holds.
    ::testing::AssertionResult matches() const
    {
        auto consistent = stockIsConsistent(m_connection);
        if (!consistent)
            return consistent;
        auto failure = ::testing::AssertionFailure();
        bool failed = compare(m_goods, read(QStringLiteral("SELECT StoreNo, GoodsNo, '' AS ColorNo, '' AS SizeNo, "
                                                           "Quantity FROM CKCurrStore")),
                              failure);
        failed |= compare(m_colorSizes,
                          read(QStringLiteral("SELECT StoreNo, GoodsNo, ColorNo, SizeNo, Quantity FROM CKCurrStoreCS")),
                          failure);
        return failed ? failure : ::testing::AssertionSuccess();
    }

private:
    using Key = std::tuple<QString, QString, QString, QString>;
    using Stock = std::map<Key, double>;

    Stock read(const QString &sql) const
    {
        Stock stock;
        const auto rows = m_connection.query(sql);
        EXPECT_TRUE(rows) << rows.error().toStdString();
        if (!rows)
            return stock;
        for (int row = 0; row < rows->rowCount(); ++row)
            stock[{rows->value(row, QStringLiteral("StoreNo")).toString(), rows->value(row, QStringLiteral("GoodsNo")).toString(),
                   rows->value(row, QStringLiteral("ColorNo")).toString(), rows->value(row, QStringLiteral("SizeNo")).toString()}] =
                rows->value(row, QStringLiteral("Quantity")).toDouble();
        return stock;
    }

    static bool compare(const Stock &expected, const Stock &actual, ::testing::AssertionResult &failure)
    {
        bool failed = false;
        auto check = [&](const Key &key, double want, double have) {
            if (std::abs(want - have) <= 0.0005)
                return;
            failed = true;
            failure << std::get<0>(key).toStdString() << "/" << std::get<1>(key).toStdString() << "/"
                    << std::get<2>(key).toStdString() << "/" << std::get<3>(key).toStdString() << ": expected " << want
                    << ", stock " << have << "; ";
        };
        for (const auto &[key, want] : expected)
            check(key, want, actual.count(key) ? actual.at(key) : 0.0);
        for (const auto &[key, have] : actual)
            if (!expected.count(key))
                check(key, 0.0, have);
        return failed;
    }

    db::Connection &m_connection;
    Stock m_goods;
    Stock m_colorSizes;
};

} // namespace tvx::test
