#pragma once

#include "backoffice/posting/TradeSide.h"
#include "backoffice/trade/rules/orders/OrderKinds.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::bills {
class BillDocument;
}
namespace tvx::db {
class Connection;
}
namespace tvx::frame {
struct LoginContext;
}

namespace tvx::trade {

// The steps an order's audit, un-audit and red reversal are made of, on one order (or its
// red copy) inside the running transaction: the bill's goods lines, its header values and
// the generated bills' creation and postings.
class OrderSteps {
public:
    OrderSteps(TradeOrder order, bills::BillDocument &bill);

    // Takes the goods lines (the window's blank rows are no lines) and their colour/size rows.
    Status start();

    TradeOrder order() const { return m_order; }
    const posting::TradeTables &tables() const { return m_tables; }
    db::Connection &connection();
    const frame::LoginContext &login() const;
    bool purchase() const { return SideOf(m_order) == posting::TradeSide::Purchase; }

    QString orderNo() const { return text(QStringLiteral("OrderNo")); }
    int option() const;
    double number(const QString &field) const;
    QString text(const QString &field) const;
    QString stockLink() const { return text(m_tables.orderStockLink); }
    QString payLink() const { return text(m_tables.payLink); }

    // The stock bill `billNo` with every goods line, audited, and its number in the order.
    Status createStockBill(const QString &billNo, const QString &memo);
    // The same with a number of the stock bills' series taken for it; gives the number.
    Result<QString> generateStockBill(const QString &memo);
    // The payment (receipt) bill `billNo`, audited, and its number in the order; with a
    // `settledBill` it pays that stock bill in full and the stock bill names it too.
    Status createPayBill(const QString &billNo, const QString &memo, int payType, bool positive,
                         const QString &settledBill = {});
    Result<QString> generatePayBill(const QString &memo, int payType, bool positive, const QString &settledBill = {});
    // The goods lines line by line into or out of the header's warehouse; purchases move the
    // cost price.
    Status postLines(bool out);
    // The executed quantity of the order's own lines (return orders).
    Status moveOwnProgress(bool add);
    // What the stored stock bill `stockBillNo` executed of the lines it was taken from.
    Status takeBackProgress(const QString &stockBillNo);
    Status setOrderField(const QString &field, const QString &value);
    // The order a red copy reverses: the source of the bills the reversed order generated,
    // whose links the copy carries.
    Result<QString> reversedOrderNo();

private:
    TradeOrder m_order;
    bills::BillDocument &m_bill;
    const posting::TradeTables &m_tables;
    db::DataSet m_lines;
    db::DataSet m_colorSizes;
};

} // namespace tvx::trade
