/*
 * Sets the shared payment window to the purchase side and supplies the two pick dialogs it asks
 * for.
 */
#include "backoffice/trade/forms/payments/TfrmJHPay.h"

#include "backoffice/bills/forms/pick/TfrmSelectJHPay.h"
#include "backoffice/trade/forms/payments/TfrmSelectPayDetail.h"

namespace tvx::trade {

TfrmJHPay::TfrmJHPay(QWidget *parent) : TfrmPayBill(posting::TradeSide::Purchase, parent) {}

// Built with a parent alone, the picker lists the purchase side.
std::unique_ptr<TfrmSelectPayDetail> TfrmJHPay::createOpenBillPicker() { return std::make_unique<TfrmSelectPayDetail>(this); }

std::unique_ptr<bills::TfrmRootSelectOrder> TfrmJHPay::createBillPicker() { return std::make_unique<bills::TfrmSelectJHPay>(); }

} // namespace tvx::trade
