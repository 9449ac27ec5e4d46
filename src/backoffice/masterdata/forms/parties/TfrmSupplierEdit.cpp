#include "backoffice/masterdata/forms/parties/TfrmSupplierEdit.h"


namespace tvx::masterdata {

TfrmSupplierEdit::TfrmSupplierEdit(QWidget *parent)
    : TfrmPartyEdit(MasterKind::Supplier, BalanceInvariant::supplier(), parent)
{
    setWindowTitle(QStringLiteral("Supplier Edit"));
    // The next supplier starts without the running totals of this one, and with its type and
    // salesman boxes empty together with the values behind them.
    setOwnFields({QStringLiteral("NeedPay"), QStringLiteral("BuyAmount"), QStringLiteral("BuyCount"),
                  QStringLiteral("AdvanceAmount"), QStringLiteral("SplusAmount"), QStringLiteral("SupplierTypeNo"),
                  QStringLiteral("SupplierTypeName"), QStringLiteral("EmployeeNo"), QStringLiteral("EmployeeName")});
    FieldGrid &f = fields();
    f.text(QStringLiteral("Code"), QStringLiteral("SupplierCode"));
    f.text(QStringLiteral("Name"), QStringLiteral("SupplierName"));
    addTypeBox(QStringLiteral("Supplier Type"), QStringLiteral("SupplierTypeNo"), QStringLiteral("SupplierTypeName"),
               QStringLiteral("TfrmSupplierType"));
    addSalesmanBox();
    f.text(QStringLiteral("Contact"), QStringLiteral("LinkMan"));
    f.text(QStringLiteral("Telephone"), QStringLiteral("TelePhone"));
    f.text(QStringLiteral("Mobile Phone"), QStringLiteral("MobilePhone"));
    f.text(QStringLiteral("Fax"), QStringLiteral("Fax"));
    f.text(QStringLiteral("Post Code"), QStringLiteral("PostNo"));
    f.text(QStringLiteral("Email"), QStringLiteral("Email"));
    f.text(QStringLiteral("Web site"), QStringLiteral("Url"));
    f.text(QStringLiteral("Bank"), QStringLiteral("BankNo"));
    f.text(QStringLiteral("Bank account"), QStringLiteral("BankAccount"));
    f.number(QStringLiteral("Credit days"), QStringLiteral("PDayMax"), 9999);
    f.amount(QStringLiteral("Credit amount"), QStringLiteral("PAmountMax"));
    f.amount(QStringLiteral("Initial payable"), QStringLiteral("PreAmount"));
    addPriceLevel(QStringLiteral("Price level"), QStringLiteral("Purchase price"));
    addAccountType();
    f.flag(QStringLiteral("Not Used"), QStringLiteral("StopFlag"));
    f.memo(QStringLiteral("Address"), QStringLiteral("Address"));
    f.memo(QStringLiteral("Second address"), QStringLiteral("SendAddress"));
    f.memo(QStringLiteral("Memo"), QStringLiteral("Memo"));
}

} // namespace tvx::masterdata
