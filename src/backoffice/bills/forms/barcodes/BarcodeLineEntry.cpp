/*
 * Adds goods lines to a bill from barcodes typed in the panel, from a barcode text file, from the
 * quick scan dialog or from a worksheet. The handlers that add lines check editing() and work
 * through an Entry, built by entry() over the bill's current lines. Typed and quick-scanned
 * barcodes go through AddBarcodeLine, which reports a problem at once. The two file imports hold
 * one Entry for the whole run and list unknown barcodes and bad lines at the end. The worksheet
 * import is also given a step that saves the bill.
 */
#include "backoffice/bills/forms/barcodes/BarcodeLineEntry.h"

#include "backoffice/bills/forms/TfrmRootOrderBill.h"
#include "backoffice/bills/forms/barcodes/TextFileDialogs.h"
#include "backoffice/bills/forms/barcodes/TfrmQucikScan.h"
#include "backoffice/bills/forms/lines/LineEntry.h"
#include "backoffice/bills/rules/barcodes/BarcodeEntry.h"
#include "backoffice/bills/rules/barcodes/BarcodeLookup.h"
#include "backoffice/bills/rules/barcodes/BillLineImport.h"
#include "backoffice/bills/rules/barcodes/ScanFiles.h"
#include "backoffice/frame/forms/base/TfrmProgressForm.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/excel/WorksheetReader.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tvx::bills {

// Keeps the line sources together with the BarcodeEntry built from them. Members are initialised
// in declaration order, so sources has to stay above entry, whose constructor is handed the member
// and not the parameter just moved from.
struct BarcodeLineEntry::Entry {
    Entry(GoodsLineSources goodsSources, LineArithmetic &arithmetic, const frame::LoginContext &login,
          const QString &moduleNo)
        : sources(std::move(goodsSources)),
          entry(arithmetic, sources, login.BarCodeFirstLen, login.BarCodeLastLen, BarcodeCountOf(moduleNo))
    {
    }
    GoodsLineSources sources;
    BarcodeEntry entry;
};

namespace {

void tell(const QString &text, frame::MessageIcon icon = frame::MessageIcon::Information, const QString &title = {})
{
    frame::ShowMessage({title, text, icon});
}

// Imports ahead of the rest of a worksheet stay responsive: the bar moves every few lines.
constexpr int ProgressEvery = 50;

} // namespace

BarcodeLineEntry::BarcodeLineEntry(frame::TfrmRootOrderBill &window)
    : QObject(&window), m_window(window), m_panel(new QWidget(&window)), m_barcode(new QLineEdit(m_panel)),
      m_qty(new QLineEdit(QStringLiteral("1"), m_panel)), m_toggle(new QAction(QStringLiteral("Bar Code"), &window)),
      m_importText(new QAction(QStringLiteral("Import Bar Code"), &window)),
      m_importSheet(new QAction(QStringLiteral("ImPort"), &window))
{
    m_panel->setObjectName(QStringLiteral("pnlBarcodeInput"));
    m_barcode->setObjectName(QStringLiteral("suiEdtBarcode"));
    m_qty->setObjectName(QStringLiteral("suiEdtBarcodeQty"));
    // Keeps letters and signs out of the box. Text such as "1.2.3" or an empty box still fits the
    // pattern, so barcodeEntered checks for empty and has the text parsed by ParseQuantityText.
    m_qty->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_qty));
    frame::TfrmRoot::KeepEnter(m_barcode);
    frame::TfrmRoot::KeepEnter(m_qty);
    auto *quickScan = new QToolButton(m_panel);
    quickScan->setObjectName(QStringLiteral("SpeedButton1"));
    quickScan->setText(QStringLiteral("Quick Scan"));
    auto *row = new QHBoxLayout(m_panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Bar Code:"), m_panel));
    row->addWidget(m_barcode, 1);
    row->addWidget(new QLabel(QStringLiteral("Qty:"), m_panel));
    row->addWidget(m_qty);
    row->addWidget(quickScan);
    // Puts the panel directly below the lines grid: with the grid at index 2 it goes in at 3. A
    // window whose layout is not a QVBoxLayout gets no placing here.
    if (auto *layout = qobject_cast<QVBoxLayout *>(window.layout()))
        layout->insertWidget(layout->indexOf(window.dbgDetail()) + 1, m_panel);

    m_toggle->setObjectName(QStringLiteral("N18"));
    m_importText->setObjectName(QStringLiteral("InputBarCode1"));
    m_importSheet->setObjectName(QStringLiteral("btAA"));
    if (auto *header = window.findChild<QWidget *>(QStringLiteral("pnlMain")))
        header->addActions({m_toggle, m_importText});
    window.suitbHead()->addAction(m_importSheet);

    connect(m_toggle, &QAction::triggered, this, &BarcodeLineEntry::N18Click);
    connect(m_importText, &QAction::triggered, this, &BarcodeLineEntry::InputBarCode1Click);
    connect(m_importSheet, &QAction::triggered, this, &BarcodeLineEntry::btAAClick);
    connect(quickScan, &QToolButton::clicked, this, &BarcodeLineEntry::SpeedButton1Click);
    connect(m_barcode, &QLineEdit::returnPressed, this, &BarcodeLineEntry::barcodeEntered);
    // Enter here only moves on to an emptied barcode box; the line is added by Enter in that box,
    // so the quantity is typed first.
    connect(m_qty, &QLineEdit::returnPressed, this, [this] {
        m_barcode->clear();
        m_barcode->setFocus();
    });
}

BarcodeLineEntry::~BarcodeLineEntry() = default;

void BarcodeLineEntry::BillOpened() { m_importSheet->setVisible(!m_window.DCSDataSQL().isEmpty()); }

// The Save button's enabled state stands for the edit state, so whatever enables or disables bSave
// also decides whether barcodes may be entered.
bool BarcodeLineEntry::editing() const { return m_window.tvxAction().bSave->isEnabled(); }

// Builds a fresh Entry on every call, because the sources and the arithmetic are those of the
// lines at that moment. Callers have to handle null.
std::unique_ptr<BarcodeLineEntry::Entry> BarcodeLineEntry::entry()
{
    LineEntry &lines = m_window.lineEntry();
    if (!lines.arithmetic())
        return nullptr;
    return std::make_unique<Entry>(lines.goodsLineSources(), *lines.arithmetic(), m_window.bill().login(),
                                   m_window.ModuleNo());
}

// The result has two layers: a failure shows its error text, while a success holding false means
// the barcode was not found and shows a hint. Both return false. The edit state is not checked
// here, so callers ask editing() first.
bool BarcodeLineEntry::AddBarcodeLine(const QString &barCode, double qty)
{
    const auto e = entry();
    if (!e)
        return false;
    const auto added = e->entry.AddBarcodeLine(barCode, qty);
    if (!added) {
        frame::ShowErrorBox(added.error());
        return false;
    }
    if (!*added)
        tell(QString::fromLatin1(BarcodeNotFoundText), frame::MessageIcon::Information, QStringLiteral("Hint"));
    return *added;
}

void BarcodeLineEntry::N18Click()
{
    m_panel->setVisible(!m_panel->isVisible());
    if (m_panel->isVisible())
        m_barcode->setFocus();
}

// Checks the barcode, then the quantity, then the edit state, and a failed check leaves the typed
// text in place. Once AddBarcodeLine has run, the barcode is cleared whatever it returned, but the
// quantity stays: after 3 is typed, each following scan is entered with 3 until the box is
// changed.
void BarcodeLineEntry::barcodeEntered()
{
    const QString barCode = m_barcode->text().trimmed();
    if (barCode.isEmpty()) {
        tell(QStringLiteral("Please input the bar code!"));
        m_barcode->setFocus();
        return;
    }
    if (m_qty->text().trimmed().isEmpty()) {
        tell(QStringLiteral("Please input the Qty!"));
        m_qty->setFocus();
        return;
    }
    if (!editing()) {
        tell(QStringLiteral("The bill is not in editor state ! The goods can not be imported!"));
        return;
    }
    const auto qty = ParseQuantityText(m_qty->text());
    if (!qty) {
        tell(qty.error(), frame::MessageIcon::Error);
        m_qty->setFocus();
        return;
    }
    AddBarcodeLine(barCode, *qty);
    m_barcode->clear();
    m_barcode->setFocus();
}

void BarcodeLineEntry::InputBarCode1Click()
{
    if (!editing()) {
        frame::ShowErrorBox(QString::fromLatin1(NotEditingImportText));
        return;
    }
    // Modules whose barcodes are Counted need a warehouse in the header first; the others go
    // straight on. Asking before the file dialog spares the user from choosing a file in vain.
    if (BarcodeCountOf(m_window.ModuleNo()) == BarcodeCount::Counted
        && m_window.bill().header.text(QStringLiteral("StoreNo")).isEmpty()) {
        frame::ShowHintBox(QStringLiteral("please choose warehouse!"));
        return;
    }
    const QString file = AskOpenFileName(&m_window, QStringLiteral("(*.Txt)"));
    if (file.isEmpty())
        return;
    const QString failed = QStringLiteral("imported failed:");
    // A read that succeeds can still carry badLines: three good lines and one bad one give three
    // records to add now and one line to report at the end.
    const auto read = ReadBarcodeTextFile(file);
    if (!read) {
        tell(failed + read.error(), frame::MessageIcon::Error);
        return;
    }
    const auto e = entry();
    if (!e)
        return;
    QStringList notFound;
    // Calls the BarcodeEntry directly instead of this class's AddBarcodeLine, so that unknown
    // barcodes gather in notFound for one message instead of a box each. A failure, unlike an
    // unknown barcode, ends the import at once.
    for (const BarcodeQty &record : read->records) {
        const auto added = e->entry.AddBarcodeLine(record.barCode, record.quantity);
        if (!added) {
            tell(failed + added.error(), frame::MessageIcon::Error);
            return;
        }
        if (!*added)
            notFound << record.barCode;
    }
    if (!notFound.isEmpty())
        tell(QString::fromLatin1(BarcodeNotFoundText) + QLatin1Char('\n') + notFound.join(QLatin1Char('\n')),
             frame::MessageIcon::Information, QStringLiteral("Hint"));
    if (!read->badLines.isEmpty())
        tell(failed + QLatin1Char('\n') + read->badLines.join(QLatin1Char('\n')), frame::MessageIcon::Error);
}

void BarcodeLineEntry::SpeedButton1Click()
{
    if (!editing()) {
        tell(QStringLiteral("单据不是在编辑状态，不能扫描！"));
        return;
    }
    const frame::LoginContext &login = m_window.bill().login();
    TfrmQucikScan scan(m_window.bill().connection(), login.BarCodeFirstLen, login.BarCodeLastLen, &m_window);
    scan.exec();
    // The dialog fills its totals on OK, so closing it any other way leaves the bill as it was. A
    // barcode scanned three times with quantity 1 arrives below as one total of 3.
    if (!scan.blnOK())
        return;
    for (const BarcodeQty &total : scan.dtsTotal())
        AddBarcodeLine(total.barCode, total.quantity);
}

void BarcodeLineEntry::btAAClick()
{
    if (!editing()) {
        frame::ShowErrorBox(QString::fromLatin1(NotEditingImportText));
        return;
    }
    // The answer decides how ReadImportSheet takes the cells: yes for SizeAcross, no for
    // LinePerSize. The file dialog that follows is the place to back out.
    const SheetLayout layout = frame::AskYesNo(QStringLiteral("Hint"), QStringLiteral("Size Horizontal Row import？"))
                                   ? SheetLayout::SizeAcross
                                   : SheetLayout::LinePerSize;
    const QString file = AskOpenFileName(&m_window, QStringLiteral("EXCEL文件(*.xls *.xlsx);;所有文件(*.*)"));
    if (file.isEmpty())
        return;
    const auto failed = [](const QString &reason) {
        tell(QStringLiteral("import failed！reason:") + reason, frame::MessageIcon::Error, QStringLiteral("hint"));
    };
    auto reader = excel::WorksheetReader::forFile(file);
    if (!reader) {
        failed(reader.error());
        return;
    }
    const auto sheets = (*reader)->read(file);
    if (!sheets) {
        failed(sheets.error());
        return;
    }
    // first() below needs at least one worksheet. Further sheets of the file are not imported.
    if (sheets->isEmpty()) {
        failed(QStringLiteral("The file %1 holds no worksheet.").arg(file));
        return;
    }
    const auto sheet = ReadImportSheet(sheets->first(), layout);
    if (!sheet) {
        failed(sheet.error());
        return;
    }
    const auto e = entry();
    if (!e)
        return;
    frame::TfrmProgressForm progress(&m_window);
    progress.setProgressMax(int(sheet->cells.size()));
    progress.show();
    const auto stepped = [&progress](int done, int) {
        // At 50 or 100 lines done the bar moves by 50; from 51 to 99 nothing happens. Events are
        // processed so that the windows repaint, but user input is held back so that no click or
        // key reaches the bill in the middle of the import.
        if (done % ProgressEvery == 0) {
            progress.ProgressStep(ProgressEvery);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    // The bill is saved with what the import created, or neither stays.
    const auto save = [this]() -> Status {
        // Success is read from the window having returned to Browsing after Save(). In any other
        // state the step hands ImportBillLines a failure.
        m_window.Save();
        if (m_window.intEdit() != frame::TfrmRootOrder::Browsing)
            return Status::failure(QStringLiteral("The bill was not saved."));
        return {};
    };
    // The grid does not repaint while lines are written. Updates have to be on again before the
    // result is checked, because the failure path returns early.
    m_window.dbgDetail()->setUpdatesEnabled(false);
    const auto imported = ImportBillLines(m_window.bill(), e->entry, m_window.bill().login(), *sheet, save,
                                          frame::TfrmRootOrderBill::ShownLineRows, stepped);
    m_window.dbgDetail()->setUpdatesEnabled(true);
    progress.close();
    if (!imported) {
        failed(imported.error());
        return;
    }
    // An import can succeed and still have left something out, so unknown barcodes and bad lines
    // are listed separately afterwards.
    if (!imported->notFound.isEmpty())
        tell(QString::fromLatin1(BarcodeNotFoundText) + QLatin1Char('\n') + imported->notFound.join(QLatin1Char('\n')),
             frame::MessageIcon::Information, QStringLiteral("Hint"));
    if (!imported->badLines.isEmpty())
        failed(imported->badLines.join(QLatin1Char('\n')));
}

} // namespace tvx::bills
