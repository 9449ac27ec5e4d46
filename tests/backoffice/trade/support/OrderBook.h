#pragma once

// The book of the order tests and benchmarks: the goods bill's master data (a plain goods and
// a goods in colours and sizes, warehouse, supplier, client), the stock and payment
// procedures registered, the settlement account A1 holding 1000 and stock in the warehouse
// of 50 plain goods and 10 of each of three colour/size cells.

#include "accountdb/Procedures.h"
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/posting/PaymentPostings.h"
#include "backoffice/posting/StockPostings.h"
#include "backoffice/trade/rules/orders/OrderKinds.h"
#include "platform/db/Connection.h"
#include "support/GoodsBillFixture.h"

#include <QList>

#include <memory>

namespace tvx::test::orders {

namespace gb = goodsbill;

inline const QString Account = QStringLiteral("A1");

inline void registerOrderProcedures()
{
    accountdb::registerProcedures();
    posting::registerStockPostings();
    posting::registerPaymentPostings();
}

inline Status seedOrderBook(db::Connection &connection)
{
    return connection.executeScript(
        QStringLiteral("INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, Amount) "
                       "VALUES ('%1', 'A1', 'Cash', 1000);"
                       "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('%2', '%3', 50), ('%2', '%4', 30);"
                       "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES "
                       "('%2', '%4', '%5', '%7', 10), ('%2', '%4', '%6', '%8', 10), ('%2', '%4', '%5', '%9', 10)")
            .arg(Account, gb::Warehouse, gb::PlainGoods, gb::ColorSizeGoods, gb::Colors[0], gb::Colors[1],
                 gb::Sizes[0], gb::Sizes[2], gb::Sizes[1]));
}

// Sets header columns of a bill being written.
inline Status setHeader(bills::BillDocument &bill, const QList<std::pair<QString, QVariant>> &values)
{
    bill.header.first();
    bill.header.edit();
    for (const auto &[field, value] : values)
        bill.header.setValue(field, value);
    return bill.header.post();
}

// A new order of `kind` with settle option `option`, the advance 30 from A1: a line of 4 plain
// goods at 10 and a line of 1 + 2 in two colour/size cells at 20 (Amount 100). Not saved.
inline std::unique_ptr<bills::BillDocument> newOrder(db::Connection &connection, const frame::LoginContext &login,
                                                     trade::TradeOrder kind, int option)
{
    auto bill = std::make_unique<bills::BillDocument>(connection, login, trade::OrderBillKind(kind));
    if (!bill->startNew())
        return nullptr;
    const QString party = posting::tradeTables(trade::SideOf(kind)).partyKey;
    const QString partyNo = trade::SideOf(kind) == posting::TradeSide::Purchase ? gb::Supplier : gb::Client;
    if (!setHeader(*bill, {{party, partyNo},
                           {QStringLiteral("StoreNo"), gb::Warehouse},
                           {QStringLiteral("SettleTypeFlag"), option},
                           {QStringLiteral("PreAmount"), 30},
                           {QStringLiteral("RePayType"), Account}}))
        return nullptr;
    if (!gb::AddLine(*bill, 1, gb::PlainGoods, 10, {}, 4)
        || !gb::AddLine(*bill, 2, gb::ColorSizeGoods, 20,
                        {{gb::Colors[0], gb::Sizes[0], 1}, {gb::Colors[1], gb::Sizes[2], 2}}))
        return nullptr;
    return bill;
}

} // namespace tvx::test::orders
