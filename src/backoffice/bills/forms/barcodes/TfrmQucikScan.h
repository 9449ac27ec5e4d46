#pragma once

#include "backoffice/bills/rules/barcodes/ScanFiles.h"
#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "platform/db/DataSet.h"

#include <QList>

class QLineEdit;
class QMenu;
class QPushButton;

namespace tvx::db {
class Connection;
}
namespace tvx::grid {
class DataGrid;
}

namespace tvx::bills {

// "Quick Scan": barcodes scanned one after another into a list (one row per scan, a footer with
// the total) before anything reaches the bill; the list can be saved to and loaded from a scan
// data file, and its totals per barcode saved as a barcode text file. OK hands the totals to
// the caller.
class TfrmQucikScan : public frame::TfrmRootDialog {
    Q_OBJECT
public:
    TfrmQucikScan(db::Connection &connection, int cutFirst, int cutLast, QWidget *parent = nullptr);

    bool blnOK() const { return m_ok; }
    // One row per barcode with its summed quantity, after OK.
    const QList<BarcodeQty> &dtsTotal() const { return m_totals; }
    const db::DataSet &dtsBarCode() const { return m_list; }
    QLineEdit *suiEdtBarcode() const { return m_barcode; }
    QLineEdit *suiEdtBarcodeQty() const { return m_qty; }

    // The handlers of the dialog's controls.
    void scanEntered();
    void N1Click();  // "Export Scan data"
    void N2Click();  // "Import Scan data"
    void N3Click();  // "Export data"

    void LoadUserRights() override;

private:
    void tell(const QString &title, const QString &text, bool error = false);

    db::Connection &m_connection;
    int m_cutFirst;
    int m_cutLast;
    db::DataSet m_list;
    grid::DataGrid *m_grid;
    QLineEdit *m_barcode;
    QLineEdit *m_qty;
    QMenu *m_files;
    bool m_ok = false;
    QList<BarcodeQty> m_totals;
};

} // namespace tvx::bills
