#pragma once

#include <QString>

namespace tvx::posting {

// Purchase and sales postings are twins over different tables; a routine takes the side and
// finds its tables here.
enum class TradeSide { Purchase, Sales };

struct TradeTables {
    QString party;          // JBSupplier / JBClient
    QString partyKey;       // SupplierNo / ClientNo
    QString payable;        // NeedPay / NeedRecive
    QString stockBill;      // CKJHCheck / CKXSCheck
    QString expenseBill;    // JHExpense / XSExpense
    QString payBill;        // JHPay / XSReceive
    QString payLink;        // JHPayOrderNo / XSReceiveOrderNo: the payment bill a bill is settled with
    QString order;          // JHOrder / XSOrder
    QString orderStockLink; // CKJHCheckOrderNo / CKXSCheckOrderNo
    QString orderLines;     // JHOrderDetail / XSOrderDetail
    QString returnOrder;    // JHReOrder / XSReOrder
    QString returnLines;    // JHReOrderDetail / XSReOrderDetail
    QString lineAmount;     // BuyAmount / SaleAmount of a goods line
    QString headerCost;     // the order's column a generated stock bill takes its CKAmount from
    QString payProcedure;   // P_UpdateJHPay / P_UpdateXSPay
    // Paying a supplier takes money out of the settlement account, a receipt puts it in.
    double accountSign;
};

inline const TradeTables &tradeTables(TradeSide side)
{
    static const TradeTables purchase{
        QStringLiteral("JBSupplier"),       QStringLiteral("SupplierNo"),   QStringLiteral("NeedPay"),
        QStringLiteral("CKJHCheck"),        QStringLiteral("JHExpense"),    QStringLiteral("JHPay"),
        QStringLiteral("JHPayOrderNo"),     QStringLiteral("JHOrder"),      QStringLiteral("CKJHCheckOrderNo"),
        QStringLiteral("JHOrderDetail"),    QStringLiteral("JHReOrder"),    QStringLiteral("JHReOrderDetail"),
        QStringLiteral("BuyAmount"),        QStringLiteral("BuyAmount"),    QStringLiteral("P_UpdateJHPay"),
        -1.0};
    static const TradeTables sales{
        QStringLiteral("JBClient"),         QStringLiteral("ClientNo"),     QStringLiteral("NeedRecive"),
        QStringLiteral("CKXSCheck"),        QStringLiteral("XSExpense"),    QStringLiteral("XSReceive"),
        QStringLiteral("XSReceiveOrderNo"), QStringLiteral("XSOrder"),      QStringLiteral("CKXSCheckOrderNo"),
        QStringLiteral("XSOrderDetail"),    QStringLiteral("XSReOrder"),    QStringLiteral("XSReOrderDetail"),
        QStringLiteral("SaleAmount"),       QStringLiteral("CKAmount"),     QStringLiteral("P_UpdateXSPay"),
        1.0};
    return side == TradeSide::Purchase ? purchase : sales;
}

} // namespace tvx::posting
