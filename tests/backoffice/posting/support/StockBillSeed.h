/*
 * Writes test rows with plain inserts and fits each bill to the columns its table has. seedBill
 * first asks the connection for the header and line columns, chooses the header form and the
 * optional line columns from them, and then inserts the header, the lines and their colour/size
 * rows. A failed insert is a fatal test failure that leaves the function at once, so the rows
 * after it are not written.
 */
#pragma once

// Seeds the rows that headless posting tests need: goods (G1 with colours/sizes, G2 without),
// warehouses W1 and W2, and bills of any stock table with lines and colour/size rows.

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

namespace tvx::test {

struct SeedColorSize {
    QString colorNo;
    QString sizeNo;
    double quantity = 0;
};

// One bill line. Its quantity is not derived from colorSizes, so the caller keeps the two in step,
// for example 6 with rows of 5 and 1.
struct SeedLine {
    QString goodsNo;
    double quantity = 0;
    double price = 0; // Price and CKPrice where the table has them
    QList<SeedColorSize> colorSizes;
    QString relatedOrderNo; // RelatedOrderNo/OrderSerialNo where the table has them
    int orderSerialNo = 0;
};

// ASSERT_TRUE returns from this function alone, so the caller carries on after a failure unless it
// checks for one.
inline void seedGoodsAndStores(db::Connection &connection)
{
    for (const char *sql :
         {"INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CostPrice) VALUES ('G1', 'C-G1', 'Shirt', 10)",
          "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CostPrice) VALUES ('G2', 'C-G2', 'Belt', 4)",
          "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', 'W1', 'Main')",
          "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W2', 'W2', 'Shop')"}) {
        const auto done = connection.execute(QString::fromUtf8(sql));
        ASSERT_TRUE(done) << done.error().toStdString();
    }
}

// A bill in `table` (its lines in table+"Detail", colour/size rows in table+"DetailCS"); the
// header gets `storeNo` in StoreNo, or in OutStoreNo and `inStoreNo` in InStoreNo for a
// transfer. Line numbers start at 1.
inline void seedBill(db::Connection &connection, const QString &table, const QString &orderNo, const QString &storeNo,
                     const QList<SeedLine> &lines, const QString &inStoreNo = {})
{
    const auto headerColumns = connection.columnNames(table);
    const auto lineColumns = connection.columnNames(table + QStringLiteral("Detail"));
    ASSERT_TRUE(headerColumns && lineColumns);
    // The store is bound as :StoreNo for both header forms; in a transfer that placeholder feeds
    // OutStoreNo.
    db::Params header{{QStringLiteral("OrderNo"), orderNo}, {QStringLiteral("StoreNo"), storeNo}};
    // An OutStoreNo column is what marks a table as a transfer, whatever the case of its name.
    const bool transfer = headerColumns->contains(QStringLiteral("OutStoreNo"), Qt::CaseInsensitive);
    const QString headerSql = transfer
        ? QStringLiteral("INSERT INTO %1 (OrderNo, OrderDate, OutStoreNo, InStoreNo) VALUES (:OrderNo, '2026-12-01', "
                         ":StoreNo, :InStoreNo)")
        : QStringLiteral("INSERT INTO %1 (OrderNo, OrderDate, StoreNo) VALUES (:OrderNo, '2026-12-01', :StoreNo)");
    // Bound only for a transfer, because the other statement has no :InStoreNo placeholder.
    if (transfer)
        header.set(QStringLiteral("InStoreNo"), inStoreNo);
    auto done = connection.execute(headerSql.arg(table), header);
    ASSERT_TRUE(done) << done.error().toStdString();
    QStringList extra;
    // Keeps the optional columns that this line table has, so one function serves tables of
    // different shape.
    for (const char *column : {"Price", "CKPrice", "RelatedOrderNo", "OrderSerialNo"})
        if (lineColumns->contains(QString::fromLatin1(column), Qt::CaseInsensitive))
            extra << QString::fromLatin1(column);
    int serialNo = 0;
    for (const SeedLine &line : lines) {
        ++serialNo;
        // Values for the four optional columns are prepared here, and the loop below binds those
        // the table has. A line without a related bill gets NULL instead of an empty string.
        const db::Params optional{{QStringLiteral("Price"), line.price},
                                  {QStringLiteral("CKPrice"), line.price},
                                  {QStringLiteral("RelatedOrderNo"),
                                   line.relatedOrderNo.isEmpty() ? QVariant() : QVariant(line.relatedOrderNo)},
                                  {QStringLiteral("OrderSerialNo"), line.orderSerialNo}};
        db::Params bound{{QStringLiteral("OrderNo"), orderNo},
                         {QStringLiteral("SerialNo"), serialNo},
                         {QStringLiteral("GoodsNo"), line.goodsNo},
                         {QStringLiteral("Quantity"), line.quantity}};
        QString columns = QStringLiteral("OrderNo, SerialNo, GoodsNo, Quantity");
        QString placeholders = QStringLiteral(":OrderNo, :SerialNo, :GoodsNo, :Quantity");
        // Column list, placeholders and bound values grow together: with Price alone in extra, the
        // two lists end in "Price" and ":Price".
        for (const QString &column : extra) {
            columns += QStringLiteral(", ") + column;
            placeholders += QStringLiteral(", :") + column;
            bound.set(column, optional.value(column));
        }
        done = connection.execute(
            QStringLiteral("INSERT INTO %1Detail (%2) VALUES (%3)").arg(table, columns, placeholders), bound);
        ASSERT_TRUE(done) << done.error().toStdString();
        // The rows share the line's serial number, which ties them to it. A line without
        // colour/size rows leaves the DetailCS table untouched.
        for (const SeedColorSize &cs : line.colorSizes) {
            done = connection.execute(QStringLiteral("INSERT INTO %1DetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) "
                                                     "VALUES (:OrderNo, :SerialNo, :ColorNo, :SizeNo, :Quantity)")
                                          .arg(table),
                                      {{QStringLiteral("OrderNo"), orderNo},
                                       {QStringLiteral("SerialNo"), serialNo},
                                       {QStringLiteral("ColorNo"), cs.colorNo},
                                       {QStringLiteral("SizeNo"), cs.sizeNo},
                                       {QStringLiteral("Quantity"), cs.quantity}});
            ASSERT_TRUE(done) << done.error().toStdString();
        }
    }
}

} // namespace tvx::test
