#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QLineEdit;
class QToolButton;
class QWidget;

namespace tvx::frame {
class TfrmRootOrderBill;
}

namespace tvx::bills {

// Barcode entry of a goods bill window: the panel below the lines (quantity, barcode, "Quick
// Scan"), the header menu's "Bar Code" (shows or hides the panel) and "Import Bar Code" (a
// barcode text file), and the toolbar's "ImPort" (bill lines from a worksheet, saved with the
// master data it creates). Every way ends in AddBarcodeLine while the bill is being written.
class BarcodeLineEntry : public QObject {
    Q_OBJECT
public:
    explicit BarcodeLineEntry(frame::TfrmRootOrderBill &window);
    ~BarcodeLineEntry() override;

    // After a bill was opened: "ImPort" shows exactly when the bill has colour/size rows.
    void BillOpened();

    QWidget *pnlBarcodeInput() const { return m_panel; }
    QLineEdit *suiEdtBarcode() const { return m_barcode; }
    QLineEdit *suiEdtBarcodeQty() const { return m_qty; }
    QAction *N18() const { return m_toggle; }
    QAction *InputBarCode1() const { return m_importText; }
    QAction *btAA() const { return m_importSheet; }

    // One barcode onto the next empty line; an unknown one is told. False unless added.
    bool AddBarcodeLine(const QString &barCode, double qty);

    void N18Click();
    void barcodeEntered();
    void InputBarCode1Click();
    void SpeedButton1Click();
    void btAAClick();

private:
    bool editing() const;
    // The entry over the bill's lines as they are now; nothing while the lines have no arithmetic.
    struct Entry;
    std::unique_ptr<Entry> entry();

    frame::TfrmRootOrderBill &m_window;
    QWidget *m_panel;
    QLineEdit *m_barcode;
    QLineEdit *m_qty;
    QAction *m_toggle;
    QAction *m_importText;
    QAction *m_importSheet;
};

inline const char *const NotEditingImportText = "The bill is not in editor state! You can't import!";

} // namespace tvx::bills
