/*
 * Builds the search form of a grid and hands each search to the grid itself, which does the
 * finding. The column list is filled once, in the constructor, so it shows the columns as they
 * were when the dialog was made. The dialog keeps no search position of its own; it only shows
 * whether the last search succeeded.
 */
#include "platform/grid/GridFindDialog.h"

#include "platform/grid/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::grid {

// The grid is both the parent and the target of the searches, so Qt deletes the dialog with the
// grid at the latest and m_grid does not outlive its object.
GridFindDialog::GridFindDialog(DataGrid &grid)
    : QDialog(&grid), m_grid(grid), m_text(new QLineEdit(this)), m_column(new QComboBox(this)),
      m_matchCase(new QCheckBox(QStringLiteral("Match case"), this)), m_outcome(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Find"));
    m_text->setObjectName(QStringLiteral("edtFindText"));
    m_column->setObjectName(QStringLiteral("cbxFindIn"));
    m_matchCase->setObjectName(QStringLiteral("chkMatchCase"));
    m_outcome->setObjectName(QStringLiteral("lblOutcome"));
    // Each entry carries its field as item data, which findNext() passes on. Columns without a
    // field are left out below, so no column entry can pass for this one.
    m_column->addItem(QStringLiteral("All columns"), QString());
    for (const GridColumn &column : grid.columns())
        if (column.visible && !column.field.isEmpty())
            m_column->addItem(QString(column.caption).replace(QLatin1Char('|'), QLatin1Char(' ')), column.field);

    auto *next = new QPushButton(QStringLiteral("Find Next"), this);
    next->setObjectName(QStringLiteral("btnFindNext"));
    // The default button lets Enter in the text field start a search.
    next->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(next, &QPushButton::clicked, this, &GridFindDialog::findNext);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Find what:"), m_text);
    form->addRow(QStringLiteral("Look in:"), m_column);
    form->addRow(QString(), m_matchCase);
    auto *buttons = new QHBoxLayout;
    // The stretch gives the message the spare width and keeps the buttons at the right.
    buttons->addWidget(m_outcome, 1);
    buttons->addWidget(next);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

bool GridFindDialog::findNext()
{
    const bool found = m_grid.findNext(m_text->text(), m_column->currentData().toString(),
                                       m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // A hit clears the message left by an earlier miss.
    m_outcome->setText(found ? QString() : QStringLiteral("\"%1\" was not found.").arg(m_text->text()));
    return found;
}

} // namespace tvx::grid
