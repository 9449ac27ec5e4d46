/*
 * Collects scans in m_list, which the read-only grid shows, without touching a bill. Enter in the
 * barcode box runs scanEntered, which looks the barcode up through the connection and appends one
 * row; importing a scan data file appends to the same list. OK turns the rows into totals per
 * barcode and closes the dialog, after which the caller reads blnOK and dtsTotal. The file menu
 * can write the single rows or the totals.
 */
#include "backoffice/bills/forms/barcodes/TfrmQucikScan.h"

#include "backoffice/bills/forms/barcodes/TextFileDialogs.h"
#include "backoffice/bills/rules/barcodes/BarcodeLookup.h"
#include "backoffice/bills/rules/barcodes/ScanList.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tvx::bills {

TfrmQucikScan::TfrmQucikScan(db::Connection &connection, int cutFirst, int cutLast, QWidget *parent)
    : frame::TfrmRootDialog(parent), m_connection(connection), m_cutFirst(cutFirst), m_cutLast(cutLast),
      m_list(EmptyScanList()), m_grid(new grid::DataGrid(this)), m_barcode(new QLineEdit(this)),
      m_qty(new QLineEdit(QStringLiteral("1"), this)), m_files(new QMenu(this))
{
    setObjectName(QStringLiteral("frmQucikScan"));
    setWindowTitle(QStringLiteral("Quick Scan"));
    m_grid->setObjectName(QStringLiteral("dbgReport"));
    m_barcode->setObjectName(QStringLiteral("suiEdtBarcode"));
    m_qty->setObjectName(QStringLiteral("suiEdtBarcodeQty"));
    m_qty->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_qty));
    KeepEnter(m_barcode);
    KeepEnter(m_qty);
    m_grid->setDataSet(&m_list);
    m_grid->setColumns({{QStringLiteral("BarCode"), QStringLiteral("Bar Code")},
                        {QStringLiteral("GoodsCode"), QStringLiteral("Code")},
                        {QStringLiteral("GoodsName"), QStringLiteral("Name")},
                        {QStringLiteral("ColorName"), QStringLiteral("Color")},
                        {QStringLiteral("SizeName"), QStringLiteral("Size")},
                        {QStringLiteral("Quanity"), QStringLiteral("Quantity")}});
    m_grid->setReadOnly(true);
    m_grid->setRowSelect(true);
    // The footers name their columns by the field names given in setColumns, so a spelling such as
    // "Quanity" has to stay the same in both places.
    m_grid->setFooter(QStringLiteral("BarCode"), grid::FooterKind::Text, QStringLiteral("合计"));
    m_grid->setFooter(QStringLiteral("Quanity"), grid::FooterKind::Sum);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("suiButton1"));
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("suiButton2"));
    auto *files = new QPushButton(QStringLiteral("import/export"), this);
    files->setObjectName(QStringLiteral("SpeedButton1"));
    files->setMenu(m_files);
    m_files->setObjectName(QStringLiteral("pmFiles"));
    connect(m_files->addAction(QStringLiteral("Export Scan data")), &QAction::triggered, this, &TfrmQucikScan::N1Click);
    connect(m_files->addAction(QStringLiteral("Import Scan data")), &QAction::triggered, this, &TfrmQucikScan::N2Click);
    connect(m_files->addAction(QStringLiteral("Export data")), &QAction::triggered, this, &TfrmQucikScan::N3Click);
    // actions() lists the entries in the order they were added above, so an entry inserted between
    // them would shift these object names.
    m_files->actions()[0]->setObjectName(QStringLiteral("N1"));
    m_files->actions()[1]->setObjectName(QStringLiteral("N2"));
    m_files->actions()[2]->setObjectName(QStringLiteral("N3"));
    // Enter in a box must not press a default button of the dialog.
    for (QPushButton *button : {ok, close, files})
        button->setAutoDefault(false);
    // The totals are taken before accept() ends exec(), so the caller finds them ready. Rows of 1,
    // 2 and 1 for barcodes A, A and B become A with 3 and B with 1.
    connect(ok, &QPushButton::clicked, this, [this] {
        m_ok = true;
        m_totals = ScanTotals(ScanRowsOf(m_list));
        accept();
    });
    // Leaves m_ok false and the totals empty, which is how the caller knows to add nothing.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_qty, &QLineEdit::returnPressed, this, [this] {
        m_barcode->clear();
        m_barcode->setFocus();
    });
    connect(m_barcode, &QLineEdit::returnPressed, this, &TfrmQucikScan::scanEntered);

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Bar Code:"), this));
    boxes->addWidget(m_barcode, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Qty:"), this));
    boxes->addWidget(m_qty);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(files);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    m_barcode->setFocus();
}

// The empty override keeps the base class's version from running for this dialog.
void TfrmQucikScan::LoadUserRights() {}

void TfrmQucikScan::tell(const QString &title, const QString &text, bool error)
{
    frame::ShowMessage({title, text, error ? frame::MessageIcon::Error : frame::MessageIcon::Information});
}

// Each early return leaves the barcode in its box, so it can be corrected or tried again; it is
// cleared only once its row is in the list. The quantity stays for the next scan. Scanning the
// same barcode twice gives two rows, which are summed later by ScanTotals.
void TfrmQucikScan::scanEntered()
{
    const QString typed = m_barcode->text().trimmed();
    if (typed.isEmpty()) {
        tell(QString(), QStringLiteral("请输入条形码！"));
        m_barcode->setFocus();
        return;
    }
    if (m_qty->text().trimmed().isEmpty()) {
        tell(QString(), QStringLiteral("请输入数量！"));
        m_qty->setFocus();
        return;
    }
    const auto qty = ParseQuantityText(m_qty->text());
    if (!qty) {
        tell(QString(), qty.error(), true);
        m_qty->setFocus();
        return;
    }
    // The typed barcode is cut by the two lengths the caller passed in before it is looked up. A
    // failure means the lookup itself went wrong; a success without a row means the barcode was
    // not found.
    const auto scan = ScanOfBarcode(m_connection, CutBarcode(typed, m_cutFirst, m_cutLast), *qty);
    if (!scan) {
        frame::ShowFailureBox(scan.error());
        return;
    }
    if (!*scan) {
        tell(QStringLiteral("提示"), QStringLiteral("没有找到该条形码！"));
        return;
    }
    if (Status st = AppendScanRow(m_list, **scan); !st) {
        frame::ShowFailureBox(st.error());
        return;
    }
    m_barcode->clear();
    m_barcode->setFocus();
}

// Writes the list row by row, one per scan, in the form N2Click loads again. An empty list or a
// cancelled dialog writes nothing.
void TfrmQucikScan::N1Click()
{
    if (m_list.isEmpty())
        return;
    const QString file = AskSaveTextFileName(this, QStringLiteral("扫描数据(*.Txt)"));
    if (file.isEmpty())
        return;
    if (Status st = WriteScanDataFile(file, ScanRowsOf(m_list)); !st)
        tell(QString(), st.error(), true);
}

// Writes one total per barcode instead of the single scans, as the barcode text file that the
// bill's "Import Bar Code" reads.
void TfrmQucikScan::N3Click()
{
    // An empty list has no totals to hand on.
    if (m_list.isEmpty())
        return;
    const QString file = AskSaveTextFileName(this, QStringLiteral("(*.Txt)"));
    if (file.isEmpty())
        return;
    if (Status st = WriteBarcodeTextFile(file, ScanTotals(ScanRowsOf(m_list))); !st)
        tell(QString(), st.error(), true);
}

// Adds the file's rows to those already in the list, so loading the same file twice doubles its
// quantities in the totals.
void TfrmQucikScan::N2Click()
{
    const QString file = AskOpenFileName(this, QStringLiteral("扫描数据(*.Txt)"));
    if (file.isEmpty())
        return;
    const auto read = ReadScanDataFile(file);
    if (!read) {
        tell(QString(), QStringLiteral("导入数据失败！原因：") + read.error(), true);
        return;
    }
    // The rows go into the list as the file holds them, without the barcode lookup that
    // scanEntered makes. The first row that cannot be appended ends the import, and the rows
    // before it stay in the list.
    for (const ScanRow &row : read->records) {
        if (Status st = AppendScanRow(m_list, row); !st) {
            tell(QString(), QStringLiteral("导入数据失败！原因：") + st.error(), true);
            return;
        }
    }
    // Bad lines do not hold back the good ones, which are in the list by now.
    if (!read->badLines.isEmpty())
        tell(QString(), QStringLiteral("导入数据失败！原因：") + read->badLines.join(QLatin1Char('\n')), true);
}

} // namespace tvx::bills
