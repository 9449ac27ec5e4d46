/*
 * Completes bill lines while they are typed: field handlers on the goods code, goods name and unit
 * look up the goods or unit and fill the rest of the line. linesOpened has to run first, since it
 * creates the handlers and the line arithmetic that the other steps use. Goods found by typed text
 * and goods chosen in the picker both end in fill, which works through the same m_arithmetic as a
 * change of unit. The class also applies a discount to the whole bill and stops typing into
 * quantities that belong to the colour/size matrix.
 */
#include "backoffice/bills/forms/lines/LineEntry.h"

#include "backoffice/bills/forms/TfrmRootOrder.h"
#include "backoffice/bills/forms/lines/TfrmSelectUnit.h"
#include "backoffice/bills/rules/lines/CostColumns.h"
#include "backoffice/bills/rules/lines/GoodsLine.h"
#include "backoffice/bills/rules/lines/LineUnits.h"
#include "backoffice/bills/rules/lines/WholeBillDiscount.h"
#include "backoffice/masterdata/forms/goods/TfrmSelectGoods.h"
#include "backoffice/masterdata/rules/GoodsSelected.h"
#include "platform/db/FieldHandlers.h"
#include "platform/db/Server.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QTableView>

namespace tvx::bills {

namespace {

const QString GoodsCode = QStringLiteral("GoodsCode");
const QString GoodsName = QStringLiteral("GoodsName");
const QString Unit = QStringLiteral("Unit");

} // namespace

LineEntry::LineEntry(frame::TfrmRootOrder &window)
    : QObject(&window), m_window(window), m_discountAction(new QAction(QStringLiteral("Discount"), &window))
{
    m_discountAction->setObjectName(QStringLiteral("NAllDiscount"));
    m_discountAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_discountAction->setShortcutContext(Qt::WindowShortcut);
    // Hidden until linesOpened finds a Discount column in the lines.
    m_discountAction->setVisible(false);
    window.addAction(m_discountAction);
    window.dbgDetail()->addAction(m_discountAction);
    connect(m_discountAction, &QAction::triggered, this, &LineEntry::NAllDiscountClick);
    connect(window.dbgDetail(), &grid::DataGrid::buttonClicked, this, [this](const QString &field, int) {
        if (field.compare(Unit, Qt::CaseInsensitive) == 0)
            UnitButtonClick();
    });
    window.dbgDetail()->view()->installEventFilter(this);
}

LineEntry::~LineEntry() = default;

db::DataSet &LineEntry::lines() { return m_window.bill().lines; }

void LineEntry::linesOpened()
{
    db::DataSet &rows = lines();
    if (m_boundLines != &rows) {
        // The arithmetic was built on the old handlers, so it is destroyed before they are
        // replaced. Handlers and arithmetic are kept as long as the bill's lines remain the same
        // data set object.
        m_arithmetic.reset();
        m_handlers = std::make_unique<db::FieldHandlers>(rows);
        m_arithmetic = std::make_unique<LineArithmetic>(rows, *m_handlers, m_window.ModuleNo(),
                                                        GoodsFactsOf(m_window.bill().connection()),
                                                        frame::currentMessagePresenter());
        m_boundLines = &rows;
    }
    for (const QString &field : {GoodsCode, GoodsName})
        if (rows.hasField(field))
            m_handlers->attach(field, [this](db::DataSet &, const QString &changed) { goodsNameChanged(changed); });
    if (rows.hasField(Unit))
        m_handlers->attach(Unit, [this](db::DataSet &, const QString &) { unitChanged(); });
    m_arithmetic->wire();
    // A discount typed for the bill opened before must not carry over to this one.
    m_discount = 0;
    m_discountAction->setVisible(rows.hasField(QStringLiteral("Discount")));
    if (Status masked = MaskCostColumns(m_window.bill().connection(), m_window.bill().login(), rows); !masked)
        frame::ShowErrorBox(masked.error());
}

GoodsLineSources LineEntry::goodsLineSources()
{
    BillDocument &bill = m_window.bill();
    return {bill.connection(), bill.header, bill.colorSizes,
            PriceOptionsOf(bill.connection(), bill.login(), db::registryCatalog)};
}

// A result of 0 still counts as success, but goodsLineFilled is emitted only when the result is
// above 0.
bool LineEntry::fill(const db::DataSet &goods, const QString &barCode)
{
    GoodsLineSources sources = goodsLineSources();
    const auto filled = FillGoodsLine(*m_arithmetic, goods, barCode, sources);
    if (!filled) {
        frame::ShowErrorBox(filled.error());
        return false;
    }
    if (*filled > 0)
        emit goodsLineFilled();
    return true;
}

// Text that finds an active goods fills the line at once. Empty or unmatched text opens the picker
// with that text already entered, and GoodsSelected then does the filling.
void LineEntry::goodsNameChanged(const QString &field)
{
    db::DataSet &rows = lines();
    // Read before anything else writes to the rows, because it is what the column gets back if the
    // picker is left without a choice.
    const QVariant previous = rows.previousValue();
    const QString typed = rows.text(field).trimmed();
    if (!typed.isEmpty()) {
        const auto found = FindActiveGoods(m_window.bill().connection(), typed);
        if (!found) {
            frame::ShowFailureBox(found.error());
            return;
        }
        if (!found->isEmpty()) {
            fill(*found, found->text(QStringLiteral("BarCode")));
            return;
        }
    }
    masterdata::TfrmSelectGoods picker(&m_window);
    picker.setCodeFieldValue(typed);
    picker.setNameFieldValue(typed);
    picker.setWhereSelect(QStringLiteral(" a.StopFlag=0"));
    connect(&picker, &masterdata::TfrmSelectGoods::GoodsSelected, this, &LineEntry::GoodsSelected);
    // GoodsSelected sets this while exec is running; a true left from an earlier picker would hide
    // a cancel.
    m_picked = false;
    picker.exec();
    if (!m_picked) {
        // Nothing chosen: the text that matched no goods goes, the line stays as it was.
        const auto guard = m_handlers->detach({GoodsCode, GoodsName});
        const bool restored = rows.setValue(field, previous);
        ignoreResult(restored, "the value came from this very column");
        return;
    }
    if (picker.intChangeTap == 2) {
        // The grid gets a Tab press as if the user had typed it.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(m_window.dbgDetail()->view(), &tab);
    }
}

void LineEntry::GoodsSelected(qint64 wParam, int lParam)
{
    db::DataSet &rows = lines();
    m_picked = true;
    const auto goods = GoodsOfNumber(m_window.bill().connection(), wParam);
    if (!goods)
        frame::ShowFailureBox(goods.error());
    else if (!goods->isEmpty())
        fill(*goods, QString());
    // With more goods to follow, the cursor moves to the next line, or to a new one at the end, so
    // the next goods does not overwrite this line.
    if (lParam == masterdata::GoodsSelectedMore) {
        if (!rows.next() && !rows.append())
            frame::ShowErrorBox(QStringLiteral("The next line could not be started."));
    } else if (lParam == masterdata::GoodsSelectedLast) {
        // After the last of several goods a line is added only if the cursor stands past the end.
        if (rows.eof() && !rows.append())
            frame::ShowErrorBox(QStringLiteral("The next line could not be started."));
    } else {
        // A single goods: its line is posted, an empty line is added below, and the cursor returns
        // to edit the filled line. Appending moves the current row, so the number is kept first:
        // from row 4 the cursor goes to the new line and back to 4.
        const int current = rows.currentRow();
        if (Status st = rows.post(); !st) {
            frame::ShowErrorBox(st.error());
            return;
        }
        if (!rows.append() || !rows.setCurrentRow(current) || !rows.edit())
            frame::ShowErrorBox(QStringLiteral("The line could not be taken up again."));
    }
}

void LineEntry::unitChanged()
{
    db::DataSet &rows = lines();
    // The column already holds the new unit here, so the old one is passed on separately.
    const QVariant previous = rows.previousValue();
    const UnitChooser choose = [this](const QStringList &units) -> std::optional<QString> {
        TfrmSelectUnit picker(units, &m_window);
        picker.exec();
        // Leaving the picker without a choice gives no value at all, which is distinct from an
        // empty unit.
        if (!picker.blnSelect())
            return std::nullopt;
        return picker.strSelectValue();
    };
    if (Status st = ChangeLineUnit(*m_arithmetic, m_window.bill().connection(), choose, previous); !st)
        frame::ShowErrorBox(st.error());
}

void LineEntry::UnitButtonClick()
{
    if (m_window.dbgDetail()->isReadOnly() || !lines().hasField(Unit))
        return;
    // Clearing the unit runs its handler, which asks for the unit.
    if (!lines().setValue(Unit, QVariant()))
        frame::ShowErrorBox(QStringLiteral("The unit of this line can not be changed."));
}

void LineEntry::NAllDiscountClick()
{
    const QAction *save = m_window.tvxAction().bSave;
    // Runs only while the bill can be saved and after linesOpened has created the arithmetic.
    if (!save || !save->isEnabled() || !m_arithmetic)
        return;
    db::DataSet &rows = lines();
    QString answer;
    if (rows.hasField(GoodsCode) && rows.hasField(GoodsName))
        answer = QInputDialog::getText(&m_window, QString::fromUtf8(WholeBillDiscountTitle),
                                       QString::fromUtf8(WholeBillDiscountPrompt));
    // There are three outcomes: an error resets the discount to 0 and stops, a value replaces
    // m_discount, and no value keeps it. If m_discount is 90 from the last run and the answer
    // gives no value, 90 is applied again.
    const auto typed = ParseWholeBillDiscount(answer);
    if (!typed) {
        frame::ShowHintBox(typed.error());
        m_discount = 0;
        return;
    }
    if (*typed)
        m_discount = **typed;
    grid::DataGrid *grid = m_window.dbgDetail();
    // Repainting waits until all lines are changed, and is switched on again before a possible
    // error box.
    grid->setUpdatesEnabled(false);
    const Status applied = ApplyWholeBillDiscount(rows, m_discount);
    grid->setUpdatesEnabled(true);
    if (!applied)
        frame::ShowErrorBox(applied.error());
}

// True when the current cell is the quantity of a line with a goods number and CSOptions above 0,
// in an editable grid of a bill that keeps colour/size rows. The frmCKCheck module is exempt.
bool LineEntry::refusesTypedQuantity()
{
    const grid::DataGrid *grid = m_window.dbgDetail();
    const BillDocument &bill = m_window.bill();
    if (grid->isReadOnly() || !bill.kind().hasColorSizeRows()
        || m_window.ModuleNo().compare(QStringLiteral("frmCKCheck"), Qt::CaseInsensitive) == 0)
        return false;
    const int field = grid->model()->fieldIndex(grid->view()->currentIndex().column());
    const db::DataSet &rows = bill.lines;
    // The index is tested first, because a column that matches no field gives a negative one,
    // which must not reach rows.field.
    return field >= 0 && rows.field(field).name.compare(QStringLiteral("Quantity"), Qt::CaseInsensitive) == 0
           && !rows.text(QStringLiteral("GoodsNo")).isEmpty() && rows.value(QStringLiteral("CSOptions")).toInt() > 0;
}

bool LineEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // F2 carries no text but opens an editor, so it is named separately. Arrow keys have no
        // text and Enter gives a control character, so they pass and the user can still move
        // about.
        const bool typing = key->key() == Qt::Key_F2 || (!key->text().isEmpty() && key->text().at(0).isPrint());
        if (typing && refusesTypedQuantity()) {
            frame::ShowHintBox(QString::fromLatin1(MatrixQuantityText));
            // Consuming the key keeps the view from opening a cell editor.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tvx::bills
