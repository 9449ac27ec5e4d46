#pragma once

#include "backoffice/bills/forms/TfrmRootOrder.h"
#include "backoffice/bills/rules/pickers/ReferencePickers.h"

class QAction;
class QCheckBox;

namespace tvx::bills {
class BarcodeLineEntry;
class CollateMoney;
class ColorSizeLineEntry;
class HeaderPickers;
class LineEntry;
class LinePickers;
}

namespace tvx::frame {

// The base of the bills with goods or account lines: lines padded to 30 rows and numbered
// after the highest SerialNo stored, never reusing one within the window; the header's
// pickers found by the Tag of its buttons and editors; the goods search of the lines; and
// the sort a print template asks of the lines.
class TfrmRootOrderBill : public TfrmRootOrder {
    Q_OBJECT
public:
    static constexpr int ShownLineRows = 30;

    // What the Tag property of a header button or editor names: the picker it opens.
    enum HeaderPicker {
        SupplierPicker = 1,
        ClientPicker = 2,
        StorePicker = 3,
        SettleAccountPicker = 4,
        DepartmentPicker = 5,
        CountermanPicker = 6,
        OutStorePicker = 7,
        InStorePicker = 8,
        EmployeePicker = 60,
    };
    static bool IsHeaderPicker(int tag);
    // Marks a header button or editor as the opener of `picker`; the window wires it up when
    // it is first shown.
    static void setPickerTag(QWidget *control, HeaderPicker picker);

    explicit TfrmRootOrderBill(QWidget *parent = nullptr);
    ~TfrmRootOrderBill() override;
    int intSeria() const { return m_lastSerial; }
    bills::ColorSizeLineEntry &colorSizes() const { return *m_colorSizes; }
    // Line arithmetic, goods lines, units and the whole-bill discount of the lines.
    bills::LineEntry &lineEntry() const { return *m_lineEntry; }
    // The barcode panel, the barcode text file and the worksheet import of the lines.
    bills::BarcodeLineEntry &barcodes() const { return *m_barcodes; }
    // The state the colour/size matrix of a line opens in: 0 while the lines are read-only
    // (it only shows), 1 while adding, else 2.
    int GetEditState() const;

    // "Search Goods": asks for a code or a name and moves to the first line with exactly
    // that goods code, else exactly that goods name.
    QAction *NQGoods() const { return m_searchGoods; }
    void SearchGoods();
    bool GoToGoodsLine(const QString &codeOrName);

    void IniForm() override;

    // A header editor of a master-data reference (supplier, warehouse, account, ...): it shows
    // the name, looks a typed code up and has a "......." button opening the pick dialog.
    QLineEdit *addHeaderPicker(const QString &caption, bills::HeaderReference reference);
    // The client's pick; sales bills pick among their own clients.
    virtual void PickClient();
    // Makes `box` the bill's "Paid"/"Gathering" box; an opened bill sets it from CollateType.
    void bindCollateMoney(QCheckBox &box);

signals:
    // A tagged header button was clicked (`typed` empty) or a key was typed into a tagged
    // editor (`typed` is its text): the header picker of that kind is to run for `source`.
    void headerPickerRequested(int picker, QWidget *source, const QString &typed);

protected:
    void BillOpened() override;
    // After the lines opened, every time: where the line columns' handlers are attached.
    virtual void WireLineEvents();
    void ReportDataOpened(const report::ReportTemplate &report) override;
    void ReportDataClosed() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wireHeaderPickers();
    void lineDoubleClicked();
    bool columnWritable(const QString &field) const;

    int m_lastSerial = 0;
    bills::ColorSizeLineEntry *m_colorSizes;
    bool m_pickersWired = false;
    QAction *m_searchGoods;
    bills::LineEntry *m_lineEntry;
    bills::HeaderPickers *m_headerPickers;
    bills::LinePickers *m_linePickers;
    bills::BarcodeLineEntry *m_barcodes;
    bills::CollateMoney *m_collateMoney = nullptr;
};

} // namespace tvx::frame
