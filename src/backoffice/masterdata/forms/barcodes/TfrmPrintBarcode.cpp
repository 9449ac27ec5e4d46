/*
 * Gathers barcode labels in a grid, then prints or exports them. IniForm fills m_stored from the
 * bill or goods number set beforehand, and ChooseGoods adds more to it. showList copies m_stored
 * into m_list, the data set the grid shows and edits. Printing and both exports read m_list, and
 * each first posts an edit still open in the grid.
 */
#include "backoffice/masterdata/forms/barcodes/TfrmPrintBarcode.h"

#include "backoffice/frame/routines/printing/ExcelExport.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/goods/TfrmSelectGoods.h"
#include "backoffice/masterdata/rules/BarcodeLabels.h"
#include "backoffice/masterdata/rules/Lookups.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/DataSetRoutines.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::masterdata {

namespace {

// Gives null while no book is connected; IniForm and ChooseGoods test for that and leave.
db::Connection *bookConnection()
{
    return frame::DMFM().hasConnection() ? &frame::DMFM().PADOConnetion1() : nullptr;
}

// The dialog belongs to `owner`; the constructor makes one for each kind of export and every later
// export reuses it.
QFileDialog *saveDialog(QWidget *owner, const char *name, const QString &title, const QString &filter)
{
    auto *dialog = new QFileDialog(owner);
    dialog->setObjectName(QLatin1String(name));
    dialog->setWindowTitle(title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

} // namespace

TfrmPrintBarcode::TfrmPrintBarcode(QWidget *parent)
    : TfrmRootDialog(parent), m_stored(EmptyLabelList()), m_list(EmptyLabelList()), m_grid(new grid::DataGrid(this)),
      m_goods(new QLineEdit(this)), m_print(new QPushButton(QStringLiteral("Print"), this)),
      m_excelDialog(saveDialog(this, "sdgExcel", QStringLiteral("BarCode"), QStringLiteral("Excel Files(*.xls)"))),
      m_textDialog(saveDialog(this, "sdgText", QStringLiteral("BarCode"), QStringLiteral("(*.txt)")))
{
    setWindowTitle(QStringLiteral("Bar Code"));
    m_grid->setObjectName(QStringLiteral("dbgList"));
    m_grid->setDataSet(&m_list);
    m_grid->setColumns({{QStringLiteral("GoodsCode"), QStringLiteral("Goods Code"), 90, true, false, false, 0},
                        {QStringLiteral("GoodsName"), QStringLiteral("Goods Name"), 150, true, false, false, 0},
                        {QStringLiteral("BarCode"), QStringLiteral("Bar Code"), 120, true, true, false, 0},
                        {QStringLiteral("ColorName"), QStringLiteral("Color"), 80, true, true, false, 0},
                        {QStringLiteral("SizeName"), QStringLiteral("Size"), 70, true, true, false, 0},
                        {QStringLiteral("Num"), QStringLiteral("Print Number"), 80, true, false, false, 0},
                        {QStringLiteral("BRefPrice"), QStringLiteral("Purchase price"), 90, true, false, false, 0},
                        {QStringLiteral("SRefPrice"), QStringLiteral("Selling Price"), 90, true, false, false, 0}});
    m_goods->setObjectName(QStringLiteral("edtGoods"));
    m_goods->setToolTip(QStringLiteral("输入编号或名称按回车"));
    m_goods->setPlaceholderText(QStringLiteral("输入编号或名称按回车"));
    m_print->setObjectName(QStringLiteral("suibtPrint"));

    const auto button = [this](const QString &caption, const char *name, void (TfrmPrintBarcode::*run)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // A push button in a dialog is auto-default unless told otherwise, and Enter in the goods
        // field would then press a button besides starting the goods search.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    auto *top = new QHBoxLayout;
    top->addWidget(m_goods);
    top->addWidget(button(QStringLiteral("Choose Goods"), "suiButton4", &TfrmPrintBarcode::ChooseGoods));
    top->addStretch(1);
    connect(m_goods, &QLineEdit::returnPressed, this, &TfrmPrintBarcode::ChooseGoods);

    m_print->setAutoDefault(false);
    // The menu is fetched at each press, not here, since IniPrintMenu runs only later, in IniForm.
    // It opens just below the button.
    connect(m_print, &QPushButton::pressed, this, [this] {
        suiPrintMenu()->popup(m_print->mapToGlobal(QPoint(0, m_print->height())));
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(button(QStringLiteral("Del Row"), "suiButton2", &TfrmPrintBarcode::DeleteRow));
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(button(QStringLiteral("Export"), "suiButton1", &TfrmPrintBarcode::Export));
    buttons->addWidget(button(QStringLiteral("Export(Text)"), "suiButton5", &TfrmPrintBarcode::ExportText));
    // Exit is built by hand because the helper takes only members of this class that return void,
    // while close returns bool.
    auto *exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("suiButton3"));
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(exit);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(820, 480);
}

// The grid is a child widget and is deleted by the base class after m_list has been destroyed, so
// it must let go of the data set here.
TfrmPrintBarcode::~TfrmPrintBarcode() { m_grid->setDataSet(nullptr); }

void TfrmPrintBarcode::IniForm()
{
    TfrmRootDialog::IniForm();
    db::Connection *db = bookConnection();
    if (!db)
        return;
    // Starting from an empty list keeps a repeated IniForm from adding the same labels twice.
    m_stored = EmptyLabelList();
    // A bill goes before a goods number, but only when both detail names and the bill number are
    // set. With neither source the window opens with an empty list.
    if (!strBTableDetail.isEmpty() && !strBTableDetailCS.isEmpty() && !strBOrderNo.isEmpty()) {
        auto bill = BillLabels(*db, strBTableDetail, strBTableDetailCS, strBOrderNo);
        if (bill)
            m_stored = std::move(*bill);
        else
            frame::ShowErrorBox(bill.error());
    } else if (!strGoodsNo.isEmpty()) {
        if (const Status added = AppendGoodsLabels(*db, strGoodsNo, m_stored); !added)
            frame::ShowErrorBox(added.error());
    }
    showList();
    IniPrintMenu();
}

void TfrmPrintBarcode::showList()
{
    // The assignment replaces the contents of m_list but not the object, so the grid's pointer to
    // it stays valid.
    m_list = m_stored;
    m_list.first();
}

void TfrmPrintBarcode::ChooseGoods()
{
    db::Connection *db = bookConnection();
    if (!db)
        return;
    // An empty field skips the lookup and goes straight to the picker.
    const QString code = m_goods->text().trimmed();
    if (!code.isEmpty()) {
        const auto found = LookupRows(*db, frame::context(), LookupKind::Goods, QStringLiteral("GoodsCode"), code, {});
        if (!found) {
            frame::ShowErrorBox(found.error());
            return;
        }
        // One goods is taken from the rows found, and the picker is not opened.
        if (!found->isEmpty()) {
            addGoodsLabels(found->text(QStringLiteral("GoodsNo")));
            showList();
            return;
        }
    }
    // No goods of that code: the goods picker, every goods marked there adds its labels.
    TfrmSelectGoods picker(this);
    // The typed code is handed on, so the operator need not enter it again in the picker.
    picker.setCodeFieldValue(code);
    // The signal may come several times while the picker is open; each one adds to m_stored, and
    // the grid is refreshed once after exec returns. Its second argument is not used.
    connect(&picker, &TfrmSelectGoods::GoodsSelected, this,
            [this](qint64 goodsNo, int) { addGoodsLabels(QString::number(goodsNo)); });
    picker.exec();
    showList();
}

// Needs a connected book, which ChooseGoods has tested before any call. strGoodsNo is overwritten
// each time, so it ends up holding the last goods added.
void TfrmPrintBarcode::addGoodsLabels(const QString &goodsNo)
{
    strGoodsNo = goodsNo;
    if (const Status added = AppendGoodsLabels(*bookConnection(), goodsNo, m_stored); !added)
        frame::ShowErrorBox(added.error());
}

void TfrmPrintBarcode::DeleteRow()
{
    m_list.deleteCurrent();
}

db::DataSet TfrmPrintBarcode::PrintData() const
{
    // The copies are a data set of their own, so sorting them leaves the order in the grid alone.
    // The sort puts labels with the same barcode next to each other.
    db::DataSet copies = LabelCopies(m_list);
    copies.sort({{QStringLiteral("BarCode"), Qt::AscendingOrder}});
    copies.first();
    return copies;
}

// Brings a cell still being edited into m_list, so that a print number just typed counts. On
// failure the operator has already been told, and the callers simply stop.
bool TfrmPrintBarcode::postPendingEdit()
{
    const Status posted = frame::PostPendingEdit(m_list);
    if (!posted)
        frame::ShowErrorBox(posted.error());
    return posted.ok();
}

void TfrmPrintBarcode::PrintFromMenu(QAction *item)
{
    if (!postPendingEdit())
        return;
    // The base class is given the address of this data set, so the copies are held in a member and
    // not in a local that would end with this call.
    m_printData = PrintData();
    // The designer may open without any labels; every other menu item stops here when there is
    // nothing to print.
    if (m_printData.isEmpty() && item->objectName() != QLatin1String("Designer"))
        return;
    setFrDBDataSet1(&m_printData);
    TfrmRootDialog::PrintFromMenu(item);
}

void TfrmPrintBarcode::Export()
{
    if (!postPendingEdit())
        return;
    // The tests run from left to right: an empty list never opens the dialog, and the file names
    // are read only once it has been accepted.
    if (m_list.isEmpty() || m_excelDialog->exec() != QDialog::Accepted || m_excelDialog->selectedFiles().isEmpty())
        return;
    QString file = m_excelDialog->selectedFiles().constFirst();
    // "labels" becomes "labels.xls", while "LABELS.XLS" is kept because case is ignored.
    if (!file.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        file += QStringLiteral(".xls");
    if (const Status written = frame::SaveDataSetAsXls(file, true, LabelSheetRows(m_list)); !written)
        frame::ShowErrorBox(written.error());
}

void TfrmPrintBarcode::ExportText()
{
    if (!postPendingEdit())
        return;
    if (m_textDialog->exec() != QDialog::Accepted || m_textDialog->selectedFiles().isEmpty())
        return;
    // Only the folder of the chosen name is passed on: picking "/tmp/out/a.txt" hands over
    // "/tmp/out", and the name "a.txt" is dropped.
    const QString folder = QFileInfo(m_textDialog->selectedFiles().constFirst()).absolutePath();
    if (const Status written = WriteLabelTextFiles(folder, m_list); !written) {
        frame::ShowErrorBox(written.error());
        return;
    }
    // The total is shown only after the files were written; a failure has returned above.
    frame::ShowHintBox(QStringLiteral("Total:(%1) bar code data!").arg(LabelTotal(m_list)));
}

} // namespace tvx::masterdata
