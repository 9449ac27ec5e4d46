/*
 * Adds a label-printing action to a bill window and carries it out: triggering it opens a modal
 * label window that is given the bill's table names and order number.
 */
#include "backoffice/bills/forms/BillBarcodeLabels.h"

#include "backoffice/bills/forms/TfrmRootOrderBill.h"
#include "backoffice/masterdata/forms/barcodes/TfrmPrintBarcode.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>

namespace tvx::bills {

QAction *AddBillBarcodeLabels(frame::TfrmRootOrderBill &window, const QString &caption, const QString &objectName)
{
    auto *action = new QAction(caption, &window);
    action->setObjectName(objectName);
    // The window is the connection's context object, so the lambda, which holds a reference to it,
    // is disconnected when the window is destroyed.
    QObject::connect(action, &QAction::triggered, &window, [&window] { PrintBillBarcodeLabels(window); });
    // Beside the bill operations of the header's pop-up menu.
    if (auto *header = window.findChild<QWidget *>(QStringLiteral("pnlMain")))
        header->addAction(action);
    return action;
}

void PrintBillBarcodeLabels(frame::TfrmRootOrderBill &window)
{
    BillDocument &bill = window.bill();
    if (bill.colorSizes.isEmpty()) {
        frame::ShowHintBox(QStringLiteral("No barcode  data!"));
        return;
    }
    masterdata::TfrmPrintBarcode labels(&window);
    // The check above looks at the rows held in the document, whereas the label window gets only
    // table names and the order number.
    labels.strBTableDetail = bill.kind().linesTable;
    labels.strBTableDetailCS = bill.kind().csTable;
    labels.strBOrderNo = bill.orderNo();
    labels.exec();
}

} // namespace tvx::bills
