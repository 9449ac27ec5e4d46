#pragma once

#include <QString>

class QAction;

namespace tvx::frame {
class TfrmRootOrderBill;
}

namespace tvx::bills {

// A bill's "Print BarCode" in its header's pop-up menu: the label window over the colour/size
// rows stored with the bill; a bill without colour/size rows gets "No barcode  data!".
QAction *AddBillBarcodeLabels(frame::TfrmRootOrderBill &window, const QString &caption, const QString &objectName);

void PrintBillBarcodeLabels(frame::TfrmRootOrderBill &window);

} // namespace tvx::bills
