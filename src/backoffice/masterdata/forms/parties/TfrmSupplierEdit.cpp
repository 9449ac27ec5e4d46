#include "backoffice/masterdata/forms/parties/TfrmSupplierEdit.h"

#include "backoffice/frame/forms/types/TfrmSupplierType.h"

namespace tvx::masterdata {

TfrmSupplierEdit::TfrmSupplierEdit(QWidget *parent)
    : TfrmPartyEdit(MasterKind::Supplier, BalanceInvariant::supplier(), parent)
{
    setWindowTitle(QStringLiteral("Supplier Edit"));
    setOwnFields({QStringLiteral("NeedPay"), QStringLiteral("BuyAmount"), QStringLiteral("BuyCount"),
                  QStringLiteral("AdvanceAmount"), QStringLiteral("SplusAmount")});
    FieldGrid &f = fields();
    f.text(QStringLiteral("Code"), QStringLiteral("SupplierCode"));
    f.text(QStringLiteral("Name"), QStringLiteral("SupplierName"));
    addTypeBox(QStringLiteral("Supplier Type"), QStringLiteral("SupplierTypeNo"), QStringLiteral("SupplierTypeName"),
               [](QWidget *owner) { return std::make_unique<frame::TfrmSupplierType>(owner); });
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
