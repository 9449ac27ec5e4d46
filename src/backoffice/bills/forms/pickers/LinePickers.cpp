/*
 * Turns buttons, double clicks and typed names in the detail grid into picks for the current bill
 * line. attach decides once which columns take part and records them in m_pickable; the three
 * handlers then check that the bill is being edited, make the affected row current and call pick.
 * That order matters, because pick fills whatever line is current. Goods code and unit cells are
 * only emptied here, not picked.
 */
#include "backoffice/bills/forms/pickers/LinePickers.h"

#include "backoffice/bills/forms/TfrmRootOrderBill.h"
#include "backoffice/bills/forms/pickers/ReferencePick.h"
#include "shared/routines/MessageBoxes.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"

#include <QScopedValueRollback>
#include <QTableView>

namespace tvx::bills {

namespace {

const QString GoodsCode = QStringLiteral("GoodsCode");
const QString Unit = QStringLiteral("Unit");

bool is(const QString &field, const QString &name) { return field.compare(name, Qt::CaseInsensitive) == 0; }

} // namespace

LinePickers::LinePickers(frame::TfrmRootOrderBill &window) : QObject(&window), m_window(window) {}

void LinePickers::attach()
{
    grid::DataGrid &grid = *m_window.dbgDetail();
    QList<grid::GridColumn> columns = grid.columns();
    // Found in a pass of its own, because a warehouse column may stand before the goods code
    // column.
    bool goodsEditable = false;
    for (const grid::GridColumn &c : columns)
        goodsEditable = goodsEditable || (is(c.field, GoodsCode) && !c.readOnly);
    const QString store = LineReferencePicker(LineReference::Store).nameField;
    const QString expense = LineReferencePicker(LineReference::Expense).nameField;
    for (grid::GridColumn &c : columns) {
        // A skipped warehouse column gets no button and does not enter m_pickable either, so
        // double clicks and typed names are ignored there too.
        if (c.readOnly || (is(c.field, store) && !goodsEditable))
            continue;
        if (is(c.field, GoodsCode) || is(c.field, Unit) || is(c.field, expense) || is(c.field, store))
            c.hasButton = true;
        // Recorded whether or not the column got a button; a reference column without one can
        // still be picked by double click or by typing.
        if (LineReferenceOfField(c.field))
            m_pickable << c.field;
    }
    // The loop changed a copy of the columns, so the buttons reach the grid only through this
    // call.
    grid.setColumns(columns);
    connect(&grid, &grid::DataGrid::buttonClicked, this, &LinePickers::buttonClicked);
    // After the window's own handling, which empties the cell.
    connect(&grid, &grid::DataGrid::rowDoubleClicked, this, &LinePickers::doubleClicked);
    // After the grid's editor has closed: the pick dialog must not open inside its commit.
    connect(&grid, &grid::DataGrid::cellEdited, this, &LinePickers::cellEdited, Qt::QueuedConnection);
}

bool LinePickers::editing() const
{
    // Both must hold: the grid can be read-only while the bill itself is being edited.
    return m_window.intEdit() != frame::TfrmRootOrder::Browsing && !m_window.dbgDetail()->isReadOnly();
}

void LinePickers::buttonClicked(const QString &field, int row)
{
    db::DataSet &lines = m_window.bill().lines;
    // A row the lines refuse to make current ends the click before any field is touched.
    if (!editing() || !lines.setCurrentRow(row))
        return;
    if (is(field, GoodsCode) || is(field, Unit)) {
        lines.setValue(field, QVariant());
        return;
    }
    // Empty text means there is nothing to look up; the button goes straight for a choice.
    if (const std::optional<LineReference> reference = LineReferenceOfField(field))
        pick(*reference, {});
}

void LinePickers::doubleClicked(int row)
{
    grid::DataGrid &grid = *m_window.dbgDetail();
    // The signal carries only the row, so the column is taken from the view's current cell; it is
    // -1 when no cell is current.
    const int column = grid.view()->currentIndex().column();
    if (column < 0 || column >= grid.model()->columnCount())
        return;
    const QString field = grid.model()->column(column).field;
    const std::optional<LineReference> reference = LineReferenceOfField(field);
    // The row is made current last, so a double click on a cell that can't be picked doesn't move
    // the current line from here.
    if (reference && m_pickable.contains(field, Qt::CaseInsensitive) && editing()
        && m_window.bill().lines.setCurrentRow(row))
        pick(*reference, {});
}

void LinePickers::cellEdited(const QString &field, int row)
{
    db::DataSet &lines = m_window.bill().lines;
    const std::optional<LineReference> reference = LineReferenceOfField(field);
    // The call is queued, so the state is checked when it arrives: editing may have ended or the
    // row may be gone since the cell was committed.
    if (reference && m_pickable.contains(field, Qt::CaseInsensitive) && editing() && lines.setCurrentRow(row))
        pick(*reference, lines.text(field).trimmed());
}

void LinePickers::pick(LineReference reference, const QString &text)
{
    db::DataSet &lines = m_window.bill().lines;
    // A request that arrives while a pick is still open is dropped, as is one without a current
    // line.
    if (m_picking || lines.currentRow() < 0)
        return;
    const QScopedValueRollback picking(m_picking, true);
    const ReferencePicker &picker = LineReferencePicker(reference);
    // The login context is shared, so the flag is set just for this one call and reset before the
    // outcome is examined, failures included.
    frame::LoginContext &login = frame::context();
    // The expense dialog offers income items to the income bill.
    login.ExpensePickIncome = reference == LineReference::Expense && m_window.ModuleNo() == QLatin1String("frmCWIncome");
    const Result<PickOutcome> outcome = PickReference(picker, text, lines, &m_window);
    login.ExpensePickIncome = false;
    if (!outcome)
        return frame::ShowErrorBox(outcome.error());
    if (*outcome == PickOutcome::NotFound)
        return frame::ShowHintBox(NotFoundText(picker, text));
    // The comparison needs the new name in the line, so it follows the fill. On a match the picked
    // reference is cleared: if account A is picked where the other side already holds A, this side
    // ends up empty, not back at its former account.
    if (*outcome == PickOutcome::Filled && SameAsOtherAccount(reference, lines, lines.text(picker.nameField))) {
        if (Status cleared = ClearReference(picker, lines); !cleared)
            return frame::ShowErrorBox(cleared.error());
        frame::ShowHintBox(QStringLiteral("The sending account cannot be the same with receiving account!"));
    }
}

} // namespace tvx::bills
