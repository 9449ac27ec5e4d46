/*
 * Turns the shared payment bill into the customer receipt bill by passing it the sales side and
 * supplying its two pickers, for open bills and for whole bills.
 */
#include "backoffice/trade/forms/payments/TfrmXSPay.h"

#include "backoffice/trade/forms/payments/TfrmSelectXSPay.h"
#include "backoffice/trade/forms/payments/TfrmSelectPayDetail.h"

namespace tvx::trade {

TfrmXSPay::TfrmXSPay(QWidget *parent) : TfrmPayBill(posting::TradeSide::Sales, parent) {}

std::unique_ptr<TfrmSelectPayDetail> TfrmXSPay::createOpenBillPicker() { return std::make_unique<TfrmSelectReciveDetail>(this); }

std::unique_ptr<bills::TfrmRootSelectOrder> TfrmXSPay::createBillPicker() { return std::make_unique<TfrmSelectXSPay>(); }

} // namespace tvx::trade
