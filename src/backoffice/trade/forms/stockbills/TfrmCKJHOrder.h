#pragma once

#include "backoffice/trade/forms/stockbills/TfrmStockBill.h"

class QAction;

namespace tvx::trade {

// "Purchase Bill": goods received from a supplier or returned to it, with the barcode labels
// of the bill's colour/size rows.
class TfrmCKJHOrder : public TfrmStockBill {
    Q_OBJECT
public:
    explicit TfrmCKJHOrder(QWidget *parent = nullptr);

    QAction *PrintBarcode1() const { return m_printBarcode; }
    // One label per piece of every colour/size row stored with the bill.
    void PrintBarcode();

private:
    QAction *m_printBarcode;
};

} // namespace tvx::trade
