#include "backoffice/masterdata/forms/parties/TfrmSupplierEdit.h"

namespace tvx::masterdata {

namespace {

TfrmPartyEdit::Layout supplierLayout()
{
    return {QStringLiteral("SupplierCode"), QStringLiteral("SupplierName"),   QStringLiteral("Supplier Type"),
            QStringLiteral("SupplierTypeNo"), QStringLiteral("SupplierTypeName"), QStringLiteral("TfrmSupplierType"),
            QStringLiteral("PDayMax"),      QStringLiteral("PAmountMax"),     QStringLiteral("Initial payable"),
            QStringLiteral("Purchase price")};
}

} // namespace

TfrmSupplierEdit::TfrmSupplierEdit(QWidget *parent)
    : TfrmPartyEdit(MasterKind::Supplier, BalanceInvariant::supplier(), supplierLayout(), parent)
{
    setWindowTitle(QStringLiteral("Supplier Edit"));
    // The next supplier starts without the running totals of this one, and with its type and
    // salesman boxes empty together with the values behind them.
    setOwnFields({QStringLiteral("NeedPay"), QStringLiteral("BuyAmount"), QStringLiteral("BuyCount"),
                  QStringLiteral("AdvanceAmount"), QStringLiteral("SplusAmount"), QStringLiteral("SupplierTypeNo"),
                  QStringLiteral("SupplierTypeName"), QStringLiteral("EmployeeNo"), QStringLiteral("EmployeeName")});
    addHeadFields();
    addContactFields();
    addCreditFields();
    fields().flag(QStringLiteral("Not Used"), QStringLiteral("StopFlag"));
    addAddressFields();
    fields().memo(QStringLiteral("Memo"), QStringLiteral("Memo"));
}

} // namespace tvx::masterdata
