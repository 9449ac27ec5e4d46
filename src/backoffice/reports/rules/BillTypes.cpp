/*
 * Turns the bill-type caption found in a report row into the class name of the window that shows
 * such bills. The table is built once, on first use, and handed out by reference, so callers share
 * one list that stays unchanged. The lookup walks it from the top and stops at the first equal
 * caption. Captions are unique, but some window classes serve two of them, so a class name does
 * not lead back to a single caption.
 */
#include "backoffice/reports/rules/BillTypes.h"

namespace tvx::reports {

const QList<BillType> &BillTypes()
{
    // The captions are match keys rather than display text: an edited letter, blank or ampersand
    // would no longer equal the caption a query returns, and the lookup would come back empty.
    // Receiving and return captions of one warehouse side share a window, as the two entries with
    // TfrmCKJHOrder show.
    static const QList<BillType> types = {
        {QStringLiteral("Purchase Order"), QStringLiteral("TfrmBuyOrder")},
        {QStringLiteral("Purchase Return Order"), QStringLiteral("TfrmBuyReturnOrder")},
        {QStringLiteral("Sales Order"), QStringLiteral("TfrmSaleOrder")},
        {QStringLiteral("Sales Return Order"), QStringLiteral("TfrmSaleReturnOrder")},
        {QStringLiteral("Purchase receiving in-warehouse"), QStringLiteral("TfrmCKJHOrder")},
        {QStringLiteral("Purchase return out-warehouse"), QStringLiteral("TfrmCKJHOrder")},
        {QStringLiteral("Sales deliver out-warehouse"), QStringLiteral("TfrmCKXSOrder")},
        {QStringLiteral("Sales return in-warehouse"), QStringLiteral("TfrmCKXSOrder")},
        {QStringLiteral("Purchase Expense Bill"), QStringLiteral("TfrmJHExpense")},
        {QStringLiteral("Payment Bill"), QStringLiteral("TfrmJHPay")},
        {QStringLiteral("Sales Expense Bill"), QStringLiteral("TfrmXSExpense")},
        {QStringLiteral("Gathering Bill"), QStringLiteral("TfrmXSPay")},
        {QStringLiteral("Input Beginning Stock"), QStringLiteral("TfrmInitStoreGoods")},
        {QStringLiteral("Warehouse Allocation Bill"), QStringLiteral("TfrmCKMove")},
        {QStringLiteral("Other In-and-Out Bill"), QStringLiteral("TfrmCKOtherInOut")},
        {QStringLiteral("Assembling Bill"), QStringLiteral("TfrmCKCombine")},
        {QStringLiteral("Teardown Bill"), QStringLiteral("TfrmCKDepart")},
        {QStringLiteral("Abandon Bill"), QStringLiteral("TfrmCKLose")},
        {QStringLiteral("Cehck Bill(first method)"), QStringLiteral("TfrmCKCheck")},
        {QStringLiteral("Check Bill(second method)"), QStringLiteral("TfrmCKAllCheck")},
        {QStringLiteral("Input Quantity Bill( sencond method)"), QStringLiteral("TfrmCKInputCheck")},
        {QStringLiteral("Other-Expense Bill"), QStringLiteral("TfrmCWExpense")},
        {QStringLiteral("Other-Income Bill"), QStringLiteral("TfrmCWIncome")},
        {QStringLiteral("Saving && Drawing"), QStringLiteral("TfrmCWBank")},
        {QStringLiteral("主生产计划单"), QStringLiteral("TfrmSCMPlan")},
        {QStringLiteral("生产单"), QStringLiteral("TfrmSCManuOrder")},
        {QStringLiteral("Taken-material Bill"), QStringLiteral("TfrmSCTakeMaterial")},
        {QStringLiteral("Returned-material  Bill"), QStringLiteral("TfrmReturnMaterial")},
        {QStringLiteral("生产验收入库单"), QStringLiteral("TfrmSCInStoreOrder")},
    };
    return types;
}

QString BillWindowClass(const QString &caption)
{
    // "Payment Bill" passes nine entries, equals the tenth and gives "TfrmJHPay"; "payment bill"
    // equals none.
    for (const BillType &type : BillTypes())
        if (type.caption == caption)
            return type.className;
    // An empty caption ends here too, since no entry has one.
    return {};
}

} // namespace tvx::reports
