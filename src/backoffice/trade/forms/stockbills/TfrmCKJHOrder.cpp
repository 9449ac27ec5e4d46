#include "backoffice/trade/forms/stockbills/TfrmCKJHOrder.h"

#include "backoffice/masterdata/forms/barcodes/TfrmPrintBarcode.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QLineEdit>

namespace tvx::trade {

TfrmCKJHOrder::TfrmCKJHOrder(QWidget *parent)
    : TfrmStockBill(posting::TradeSide::Purchase, parent), m_printBarcode(new QAction(QStringLiteral("Print Barcode"), this))
{
    m_printBarcode->setObjectName(QStringLiteral("PrintBarcode1"));
    connect(m_printBarcode, &QAction::triggered, this, [this] { PrintBarcode(); });
    // Beside the bill operations of the header's pop-up menu.
    if (auto *header = findChild<QWidget *>(QStringLiteral("pnlMain")))
        header->addAction(m_printBarcode);
}

void TfrmCKJHOrder::PrintBarcode()
{
    if (bill().colorSizes.isEmpty()) {
        frame::ShowHintBox(QStringLiteral("No barcode  data!"));
        return;
    }
    masterdata::TfrmPrintBarcode labels(this);
    labels.strBTableDetail = bill().kind().linesTable;
    labels.strBTableDetailCS = bill().kind().csTable;
    labels.strBOrderNo = dbOrderNo()->text();
    labels.exec();
}

} // namespace tvx::trade
