/*
 * Read-only list of goods that would fall below zero, with export to a file. The constructor
 * builds only the controls; showing the dialog calls openList, which fetches the rows into m_rows
 * and points the grid at that member.
 */
#include "backoffice/trade/forms/daybalance/TfrmQTSaleCheck.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/forms/data/GridExport.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/trade/rules/daybalance/PosBillCheck.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tvx::trade {

TfrmQTSaleCheck::TfrmQTSaleCheck(QWidget *parent) : TfrmRootDialog(parent), m_grid(new grid::DataGrid(this))
{
    setWindowTitle(QStringLiteral("Minus goods lsit"));
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setReadOnly(true);
    auto *exportButton = new QPushButton(QStringLiteral("Export"), this);
    auto *exitButton = new QPushButton(QStringLiteral("Exit"), this);
    exportButton->setObjectName(QStringLiteral("suiButton1"));
    exitButton->setObjectName(QStringLiteral("suiButton2"));
    // The grid is looked at on the click, so the export takes what it holds at that moment.
    connect(exportButton, &QPushButton::clicked, this, [this] { frame::ExportGridAskingForFile(*m_grid, this); });
    connect(exitButton, &QPushButton::clicked, this, &TfrmQTSaleCheck::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(frame::ButtonRow({exportButton, exitButton}));
    resize(760, 420);
}

void TfrmQTSaleCheck::showEvent(QShowEvent *event)
{
    // Loading here rather than in the constructor reads the list anew on each showing. Qt also
    // sends this event when a minimised window is restored, which reloads it too.
    TfrmRootDialog::showEvent(event);
    openList();
}

void TfrmQTSaleCheck::openList()
{
    if (!frame::DMFM().hasConnection())
        return;
    auto rows = MinusGoodsList(frame::DMFM().PADOConnetion1());
    // A failed query returns before m_rows is touched, so rows from an earlier showing stay.
    if (!rows) {
        frame::ShowErrorBox(rows.error());
        return;
    }
    m_rows = std::move(rows).value();
    // The grid is given the address of the rows, so they have to be a member; a local variable
    // would be gone when openList returns.
    m_grid->setDataSet(&m_rows);
    m_grid->setColumns({{QStringLiteral("StoreCode"), QStringLiteral("Warehouse code"), 90, false},
                        {QStringLiteral("StoreName"), QStringLiteral("Warehouse name"), 120},
                        {QStringLiteral("GoodsCode"), QStringLiteral("Goods code"), 100},
                        {QStringLiteral("GoodsName"), QStringLiteral("Goods name"), 140},
                        {QStringLiteral("Model"), QStringLiteral("Model"), 80},
                        {QStringLiteral("BaseUnit"), QStringLiteral("Unit"), 50},
                        {QStringLiteral("QTQuantity"), QStringLiteral("Pos Qty"), 70},
                        {QStringLiteral("STQuantity"), QStringLiteral("Stock Qty"), 70},
                        {QStringLiteral("Quantity"), QStringLiteral("Total Qty"), 70}});
}

} // namespace tvx::trade
