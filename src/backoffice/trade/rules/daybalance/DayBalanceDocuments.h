#pragma once

#include "backoffice/trade/rules/daybalance/PosSaleGroups.h"
#include "platform/db/Result.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {
struct LoginContext;
}

namespace tvx::trade {

// The goods a daily balance moves: the name its refusals quote and the cost price its lines carry.
struct BalanceGoods {
    QString name;
    double costPrice = 0;
};

// The numbers of the documents made for one balance group.
struct BalanceDocuments {
    QString workingOrderNo;
    QString salesBillNo;
    QString receiptNo;
};

// Writes the documents of balance groups on the caller's transaction: per group an audited
// sales (or sales-return) stock bill with its lines and colour/size rows, its stock moves,
// an audited receipt of the retail client on the retail account, and the account's balance.
class DayBalanceWriter {
public:
    DayBalanceWriter(db::Connection &connection, const frame::LoginContext &login, QDate checkDate,
                     QHash<QString, BalanceGoods> goods);

    // The retail client "0" and the retail account "003", when missing.
    Status ensureRetailParties();
    Result<BalanceDocuments> write(const BalanceGroup &group);

private:
    Status insertBill(const BalanceGroup &group, const BalanceDocuments &numbers);
    Status postStock(const BalanceGroup &group);
    Status insertReceipt(const BalanceGroup &group, const BalanceDocuments &numbers);

    db::Connection &m_connection;
    const frame::LoginContext &m_login;
    QDate m_checkDate;
    QHash<QString, BalanceGoods> m_goods;
};

// The account the balance receives retail sales on.
inline constexpr const char *RetailAccountNo = "003";
inline constexpr const char *RetailClientNo = "0";

} // namespace tvx::trade
