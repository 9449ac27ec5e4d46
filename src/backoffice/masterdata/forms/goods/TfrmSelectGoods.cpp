/*
 * Remembers the rows of a goods picker in the order they were marked and reports them when the
 * dialog is accepted. Each change of the grid's selection updates m_marked, Enter adds the current
 * row, and done turns the marks into GoodsSelected signals before the base class finishes the
 * dialog. IniForm resets marks and flags, so it has to run before each new pick.
 */
#include "backoffice/masterdata/forms/goods/TfrmSelectGoods.h"

#include "backoffice/masterdata/forms/goods/TfrmGoodsEdit.h"
#include "backoffice/masterdata/rules/GoodsSelected.h"
#include "platform/grid/DataGrid.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

namespace tvx::masterdata {

TfrmSelectGoods::TfrmSelectGoods(QWidget *parent) : TfrmSelect(parent)
{
    setWindowTitle(QStringLiteral("Choose Goods"));
    setMDataSQL(QStringLiteral("SQLSelectGoods"));
    setAddEditSQL(QStringLiteral("SQLGoods"));
    setRightModuleNo(QStringLiteral("frmGoodsInfo"));
    setTableKey(QStringLiteral("GoodsNo"));
    setCodeFieldName(QStringLiteral("GoodsCode"));
    setNameFieldName(QStringLiteral("GoodsName"));
    setTypeTree(QStringLiteral("JBGoodsType"), QStringLiteral("GoodsTypeNo"), QStringLiteral("GoodsTypeName"),
                QStringLiteral("ParentNo"), false);
    setRootSetForm(new TfrmGoodsEdit(this));
    // Ctrl and Shift mark several rows, a plain click one.
    dbgSelect()->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dbgSelect()->setRowSelect(true);
}

void TfrmSelectGoods::IniForm()
{
    TfrmSelect::IniForm();
    intChangeTap = 0;
    m_marked.clear();
    m_reporting = false;
    if (QItemSelectionModel *selection = dbgSelect()->view()->selectionModel()) {
        selection->clearSelection();
        // Without this a repeated IniForm would connect the slot again, and selectionChanged would
        // run several times for one change.
        disconnect(selection, nullptr, this, nullptr);
        connect(selection, &QItemSelectionModel::selectionChanged, this, &TfrmSelectGoods::selectionChanged);
    }
}

void TfrmSelectGoods::selectionChanged()
{
    QList<int> selected;
    for (const QModelIndex &index : dbgSelect()->view()->selectionModel()->selectedRows())
        selected << index.row();
    QList<int> kept;
    // Marks that are still selected keep their place and new ones go to the end: with marks 4, 1
    // and rows 1, 4, 7 selected the result is 4, 1, 7; deselecting 4 then leaves 1, 7.
    for (int row : m_marked)
        if (selected.contains(row))
            kept << row;
    for (int row : selected)
        if (!kept.contains(row))
            kept << row;
    m_marked = kept;
}

void TfrmSelectGoods::markRow(int row)
{
    if (row >= 0 && !m_marked.contains(row))
        m_marked << row;
}

void TfrmSelectGoods::done(int result)
{
    // m_reporting stays set until the next IniForm, so a second done, say from a GoodsSelected
    // handler, does not report the goods again.
    if (result == Accepted && SelectFlag() && !m_reporting) {
        m_reporting = true;
        QStringList goodsNos;
        for (int row : m_marked)
            goodsNos << dtsSelect().value(row, QStringLiteral("GoodsNo")).toString();
        const QList<GoodsSelectedMessage> messages = GoodsSelectedMessages(goodsNos);
        // Set ahead of the signals, so their handlers can already read it; a 1 left by Enter is
        // kept.
        if (!messages.isEmpty() && intChangeTap == 0)
            intChangeTap = 2;
        for (const GoodsSelectedMessage &m : messages)
            emit GoodsSelected(m.wParam, m.lParam);
    }
    TfrmSelect::done(result);
}

bool TfrmSelectGoods::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && dbgSelect()->isAncestorOf(focus) && dtsSelect().currentRow() >= 0) {
        intChangeTap = 1;
        // Marked before the base class handles the key, so the current row counts even if it was
        // not selected.
        markRow(dtsSelect().currentRow());
    }
    return TfrmSelect::FormKeyDown(event, focus);
}

} // namespace tvx::masterdata
