/*
 * Adds barcode label printing to the purchase side of the shared stock bill; the constructor keeps
 * the action that the label helper returns.
 */
#include "backoffice/trade/forms/stockbills/TfrmCKJHOrder.h"

#include "backoffice/bills/forms/BillBarcodeLabels.h"

namespace tvx::trade {

TfrmCKJHOrder::TfrmCKJHOrder(QWidget *parent)
    : TfrmStockBill(posting::TradeSide::Purchase, parent),
      m_printBarcode(bills::AddBillBarcodeLabels(*this, QStringLiteral("Print Barcode"), QStringLiteral("PrintBarcode1")))
{
}

void TfrmCKJHOrder::PrintBarcode() { bills::PrintBillBarcodeLabels(*this); }

} // namespace tvx::trade
