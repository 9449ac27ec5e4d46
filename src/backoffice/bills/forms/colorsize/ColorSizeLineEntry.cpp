/*
 * Adds colour/size handling to a goods bill window by hooking into its toolbar, its detail grid
 * and its line data set. Events on the grid pass through the event filter, which opens the matrix
 * dialog on a quantity cell; the confirmed total goes into the current line. The toolbar menu
 * swaps the grid between the bill's own lines and m_show, a separate set built from the lines and
 * their colour/size rows, and m_mode records which is shown. BillOpened has to run after a bill is
 * opened, because it hooks the lines' posting and rebuilds a spread display.
 */
#include "backoffice/bills/forms/colorsize/ColorSizeLineEntry.h"

#include "backoffice/bills/forms/TfrmRootOrderBill.h"
#include "backoffice/bills/forms/colorsize/TfrmCSShowForm.h"
#include "backoffice/bills/rules/colorsize/GoodsColorSizes.h"
#include "backoffice/bills/rules/colorsize/PlainGoodsCSRow.h"
#include "backoffice/frame/forms/data/DataGridColumns.h"
#include "backoffice/frame/routines/metadata/GridColumns.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace tvx::bills {

namespace {

const QColor SkyBlue(166, 202, 240);

// The stocktaking bills count their stock themselves: their matrix shows none.
bool showsStock(const QString &moduleNo)
{
    return moduleNo != QLatin1String("frmCKCheck") && moduleNo != QLatin1String("frmCKAllCheck");
}

} // namespace

// Members are initialised in declaration order, so m_menu has to stay declared ahead of the three
// actions that are added to it here. The window owns this object, the menu and the button, and the
// menu owns its actions.
ColorSizeLineEntry::ColorSizeLineEntry(frame::TfrmRootOrderBill &window)
    : QObject(&window), m_window(window), m_menu(new QMenu(&window)),
      m_sizeAcross(m_menu->addAction(QStringLiteral("Size Horizontal Row"))),
      m_colorAcross(m_menu->addAction(QStringLiteral("Color Horizontal Row"))),
      m_summary(m_menu->addAction(QStringLiteral("Summary Display")))
{
    m_menu->setObjectName(QStringLiteral("mnuShowStyle"));
    m_sizeAcross->setObjectName(QStringLiteral("mnuSizeHorizontal"));
    m_colorAcross->setObjectName(QStringLiteral("mnuColorHorizontal"));
    m_summary->setObjectName(QStringLiteral("mnuTotalColorSize"));
    m_button = new QAction(QStringLiteral("Color Size"), &window);
    m_button->setObjectName(QStringLiteral("bColorSize"));
    m_button->setMenu(m_menu);
    window.suitbHead()->addAction(m_button);
    // The button's action has no triggered handler of its own, so a plain click has to open the
    // menu.
    if (auto *tool = qobject_cast<QToolButton *>(window.suitbHead()->widgetForAction(m_button)))
        tool->setPopupMode(QToolButton::InstantPopup);
    connect(m_sizeAcross, &QAction::triggered, this, [this] { showMode(CSDisplayMode::SizeAcross); });
    connect(m_colorAcross, &QAction::triggered, this, [this] { showMode(CSDisplayMode::ColorAcross); });
    connect(m_summary, &QAction::triggered, this, [this] { showMode(CSDisplayMode::Summary); });
    // Editing starts on the lines themselves.
    for (QAction *start : {window.tvxAction().bAdd, window.tvxAction().bEdit})
        connect(start, &QAction::triggered, this, [this] { showLines(); });
    QTableView *view = window.dbgDetail()->view();
    // Key presses arrive at the view, mouse events at its viewport, so the filter is needed on
    // both.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

void ColorSizeLineEntry::BillOpened()
{
    // Bills of account lines have no colour/size rows.
    m_button->setVisible(!m_window.DCSDataSQL().isEmpty());
    db::DataSet &lines = m_window.bill().lines;
    if (!m_linesHooked) {
        m_linesHooked = true;
        // The hook found on the lines is captured and runs first; if it fails, the post ends
        // before the plain goods' row is touched. m_linesHooked makes this happen once, since each
        // further pass would wrap the hook in another copy of itself.
        lines.beforePost = [this, previous = lines.beforePost](db::DataSet &rows) {
            if (previous)
                if (Status st = previous(rows); !st)
                    return st;
            return KeepPlainGoodsCSRow(rows, m_window.bill().colorSizes);
        };
    }
    // A spread mode shows m_show, which was built from the rows held before this opening, so it is
    // built again. Summary shows the lines directly and needs nothing.
    if (m_mode != CSDisplayMode::Summary)
        showMode(m_mode);
}

bool ColorSizeLineEntry::opensMatrix(int row, int column) const
{
    const grid::DataGrid *grid = m_window.dbgDetail();
    // The grid must be showing the lines themselves: in a spread mode the row numbers count rows
    // of m_show and would pick the wrong line.
    if (grid->dataSet() != &m_window.bill().lines || m_window.DCSDataSQL().isEmpty() || row < 0 || column < 0
        || column >= grid->model()->columnCount())
        return false;
    if (grid->model()->column(column).field.compare(QLatin1String(QuantityFieldName), Qt::CaseInsensitive) != 0)
        return false;
    db::DataSet &lines = m_window.bill().lines;
    // Although the method is const, this moves the current row of the lines to the asked one.
    // ShowColorSizeForm depends on it, as it reads and writes the current line.
    if (!lines.hasField(QStringLiteral("GoodsNo")) || !lines.setCurrentRow(row))
        return false;
    auto kept = LineHasColorSizes(frame::DMFM().PADOConnetion1(), lines);
    if (!kept) {
        frame::ShowErrorBox(kept.error());
        return false;
    }
    return *kept;
}

// Works on whichever line is current. The form gets a pointer to the bill's own colour/size rows
// and writes them itself on OK; only the grand total comes back to be stored here.
bool ColorSizeLineEntry::ShowColorSizeForm(const QString &fieldName, int state)
{
    BillDocument &bill = m_window.bill();
    db::DataSet &lines = bill.lines;
    const QString goodsNo = lines.text(QStringLiteral("GoodsNo"));
    if (goodsNo.isEmpty())
        return false;
    // A cell editor open on the quantity would write its old text back over the total.
    QTableView *view = m_window.dbgDetail()->view();
    view->closePersistentEditor(view->currentIndex());
    CSShowSetup setup;
    setup.intState = state;
    setup.blnStockVisible = showsStock(m_window.ModuleNo());
    setup.strOrderNo = bill.header.isEmpty() ? QString() : bill.header.value(0, QStringLiteral("OrderNo")).toString();
    setup.intSerailNo = lines.value(QStringLiteral("SerialNo")).toInt();
    setup.strGoodsNo = goodsNo;
    setup.strStoreNo = StockStoreOf(bill.header);
    setup.dtsCSDetail = &bill.colorSizes;
    setup.strFieldName = fieldName;
    TfrmCSShowForm form(frame::DMFM().PADOConnetion1(), frame::context(), setup, &m_window);
    form.setWindowTitle(QStringLiteral("Goods List -[Goods: %1]").arg(lines.text(QStringLiteral("GoodsName"))));
    // This has to come before exec: it fills the matrices and applies the view-only and stock
    // settings of the setup.
    if (Status st = form.LoadMatrix(); !st) {
        frame::ShowErrorBox(st.error());
        return false;
    }
    form.exec();
    if (!form.blnOK())
        return false;
    if (!lines.setValue(fieldName, form.dblTotalQty())) {
        frame::ShowErrorBox(QStringLiteral("The line has no field %1.").arg(fieldName));
        return false;
    }
    return true;
}

bool ColorSizeLineEntry::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *view = m_window.dbgDetail()->view();
    if (watched == view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A key typed into an open cell editor goes to the editor, not to the view.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && opensMatrix(view->currentIndex().row(), view->currentIndex().column())) {
            ShowColorSizeForm(QLatin1String(QuantityFieldName), m_window.GetEditState());
            // The key counts as handled even after a cancelled matrix, so the view does not act on
            // Enter as well.
            return true;
        }
    }
    if (watched == view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The event belongs to the viewport, so its position is already in the coordinates indexAt
        // expects.
        const QModelIndex index = view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // The stocktaking bill opens matrices of its own.
        if (index.isValid() && m_window.ModuleNo() != QLatin1String("frmCKCheck")
            && opensMatrix(index.row(), index.column())) {
            ShowColorSizeForm(QLatin1String(QuantityFieldName), m_window.GetEditState());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ColorSizeLineEntry::showMode(CSDisplayMode mode)
{
    if (mode == CSDisplayMode::Summary) {
        showSummary();
        return;
    }
    // The display is built from posted lines, so not while the bill is being written.
    if (m_window.tvxAction().bSave->isEnabled())
        return;
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    BillDocument &bill = m_window.bill();
    // Both reads that can fail, the fields and the display rows, come before the grid is touched.
    // A failure therefore leaves the grid, m_show and m_mode as they were.
    auto fields = frame::OpenModuleFields(connection, m_window.DDataSQL());
    if (!fields) {
        frame::ShowErrorBox(fields.error());
        return;
    }
    auto show = OpenDetailShow(connection, frame::context(), m_window.DTableName(), bill.lines, bill.colorSizes, mode);
    if (!show) {
        frame::ShowErrorBox(show.error());
        return;
    }
    grid::DataGrid &grid = *m_window.dbgDetail();
    const int count = CountLineColorSizes(bill.lines, bill.colorSizes, mode);
    // When switching from one spread mode to the other, the grid is still showing m_show, so it is
    // detached before that set is replaced.
    grid.setDataSet(nullptr);
    m_show = std::move(*show);
    m_mode = mode;
    // Line rows (those with a goods code) stand out from their colour/size rows.
    grid.model()->setRowStyle([](const db::DataSet &rows, int row, int role) -> QVariant {
        if (role == Qt::ForegroundRole)
            return QBrush(Qt::black);
        const bool line = !rows.value(row, QStringLiteral("GoodsCode")).toString().isEmpty();
        return QBrush(line ? SkyBlue : QColor(Qt::white));
    });
    grid.setDataSet(&m_show);
    grid.setColumns(DetailShowColumns(frame::GridColumnsFromFields(*fields), count, mode));
    grid.setReadOnly(true);
    m_window.tvxAction().bDeleteLine->setEnabled(false);
}

void ColorSizeLineEntry::showSummary()
{
    showLines();
    m_window.tvxAction().bDeleteLine->setEnabled(false);
}

void ColorSizeLineEntry::showLines()
{
    m_mode = CSDisplayMode::Summary;
    grid::DataGrid &grid = *m_window.dbgDetail();
    // If the lines are already in the grid, its columns and current row are left alone and only
    // the read-only state below is refreshed.
    if (grid.dataSet() != &m_window.bill().lines) {
        // The style must go before the lines return, or it would paint every line that has a goods
        // code blue.
        grid.model()->setRowStyle(nullptr);
        grid.setDataSet(&m_window.bill().lines);
        frame::initDbGrid(grid, m_window.DDataSQL());
        m_window.bill().lines.first();
    }
    grid.setReadOnly(!m_window.tvxAction().bSave->isEnabled());
}

} // namespace tvx::bills
