/*
 * Sets up the selection dialogs for shops, cashiers and member cards, which differ only in the
 * values they hand to their shared base class: title, SQL name, module, key, code and name
 * columns, and an editor. registerDeskPickers() then stores one factory for each lookup kind,
 * which ties the kind to its dialog.
 */
#include "backoffice/frontdesk/forms/DeskPickers.h"

#include "backoffice/frontdesk/forms/TfrmCardsInfoEdit.h"
#include "backoffice/frontdesk/forms/TfrmCashierEdit.h"
#include "backoffice/frontdesk/forms/TfrmShopInfoEdit.h"
#include "backoffice/masterdata/forms/pick/PickDialogs.h"

namespace tvx::frontdesk {

TfrmSelectQTShop::TfrmSelectQTShop(QWidget *parent) : TfrmSelect(parent)
{
    setWindowTitle(QStringLiteral("选择零售店"));
    setMDataSQL(QStringLiteral("SQLSelectQTShop"));
    setRightModuleNo(QStringLiteral("frmShopInfo"));
    // The "a." prefix is a table alias, so it has to match the alias used in the SQL stored under
    // SQLSelectQTShop.
    setTableKey(QStringLiteral("a.ShopNo"));
    setCodeFieldName(QStringLiteral("a.ShopCode"));
    setNameFieldName(QStringLiteral("a.ShopName"));
    // The editor is created along with each picker, whether or not it is used, and gets the picker
    // as its parent.
    setRootSetForm(new TfrmShopInfoEdit(this));
}

TfrmSelectCashier::TfrmSelectCashier(QWidget *parent) : TfrmSelect(parent)
{
    setWindowTitle(QStringLiteral("Choose cashier"));
    setMDataSQL(QStringLiteral("SQLSelectCashier"));
    setRightModuleNo(QStringLiteral("frmCashierInfo"));
    setTableKey(QStringLiteral("a.CashierNo"));
    setCodeFieldName(QStringLiteral("a.CashierCode"));
    setNameFieldName(QStringLiteral("a.CashierName"));
    setRootSetForm(new TfrmCashierEdit(this));
}

TfrmSelectCards::TfrmSelectCards(QWidget *parent) : TfrmSelect(parent)
{
    setWindowTitle(QStringLiteral("Choose member cards"));
    setMDataSQL(QStringLiteral("SQLSelectCards"));
    setRightModuleNo(QStringLiteral("frmCardsInfo"));
    setTableKey(QStringLiteral("a.CardNo"));
    setCodeFieldName(QStringLiteral("a.CardsCode"));
    setNameFieldName(QStringLiteral("a.HolderNAme"));
    setRootSetForm(new TfrmCardsInfoEdit(this));
}

void registerDeskPickers()
{
    masterdata::PickDialogs &dialogs = masterdata::PickDialogs::instance();
    // Registering creates no dialog. Each call of a factory makes a new one, with the widget that
    // asks for it as parent.
    dialogs.set(masterdata::LookupKind::Shop, [](QWidget *owner) { return new TfrmSelectQTShop(owner); });
    dialogs.set(masterdata::LookupKind::Cashier, [](QWidget *owner) { return new TfrmSelectCashier(owner); });
    dialogs.set(masterdata::LookupKind::Card, [](QWidget *owner) { return new TfrmSelectCards(owner); });
}

} // namespace tvx::frontdesk
