/*
 * Shows the given units from an in-memory data set in a one-column grid and keeps the picked one.
 * A double click and Enter both end in choose(), which records the value before accept() closes
 * the dialog.
 */
#include "backoffice/bills/forms/lines/TfrmSelectUnit.h"

#include "platform/grid/DataGrid.h"

#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace tvx::bills {

TfrmSelectUnit::TfrmSelectUnit(const QStringList &units, QWidget *parent)
    : TfrmRootDialog(parent), m_grid(new grid::DataGrid(this))
{
    setWindowTitle(QStringLiteral("Choose unit"));
    db::FieldInfo name;
    name.name = QStringLiteral("UnitName");
    name.displayLabel = QStringLiteral("Name");
    m_units = db::DataSet({name});
    for (const QString &unit : units)
        m_units.appendLoadedRow({unit});
    m_units.first();
    m_grid->setObjectName(QStringLiteral("dbgSelectUnit"));
    m_grid->setDataSet(&m_units);
    grid::GridColumn column;
    column.field = QStringLiteral("UnitName");
    column.caption = QStringLiteral("Name");
    m_grid->setColumns({column});
    m_grid->setReadOnly(true);
    m_grid->setRowSelect(true);
    m_grid->view()->installEventFilter(this);
    connect(m_grid, &grid::DataGrid::rowDoubleClicked, this, [this](int) { choose(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
}

// The grid is a child widget, deleted by the base class destructor after the member m_units is
// gone, so it has to let go of the data set first.
TfrmSelectUnit::~TfrmSelectUnit() { m_grid->setDataSet(nullptr); }

bool TfrmSelectUnit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            // Enter is consumed even when no row is current, so neither the view nor the dialog
            // handles it a second time.
            return true;
        }
    }
    return TfrmRootDialog::eventFilter(watched, event);
}

void TfrmSelectUnit::choose()
{
    if (m_units.currentRow() < 0)
        return;
    m_chosen = true;
    m_value = m_units.text(QStringLiteral("UnitName"));
    accept();
}

} // namespace tvx::bills
