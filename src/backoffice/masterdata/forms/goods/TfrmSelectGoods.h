#pragma once

#include "backoffice/frame/forms/data/TfrmSelect.h"

#include <QList>

namespace tvx::masterdata {

// "Choose Goods": a goods picker in which several rows can be marked. On a pick every marked
// goods is reported to the owner by GoodsSelected (the goods-selected message), one after
// the other and each handled before the next, the last one flagged GoodsSelectedLast; then
// the picker closes. intChangeTap tells how the pick ended: 0 nothing was reported, 1 Enter in
// the grid, 2 "Select" or a double click.
class TfrmSelectGoods : public frame::TfrmSelect {
    Q_OBJECT

public:
    explicit TfrmSelectGoods(QWidget *parent = nullptr);

    int intChangeTap = 0;

    // Rows of dtsSelect() in the order they were marked.
    const QList<int> &markedRows() const { return m_marked; }
    void IniForm() override;
    void done(int result) override;

signals:
    // WParam: the goods number; LParam: GoodsSelectedMore or GoodsSelectedLast.
    void GoodsSelected(qint64 wParam, int lParam);

protected:
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;

private:
    void selectionChanged();
    void markRow(int row);

    QList<int> m_marked;
    bool m_reporting = false;
};

} // namespace tvx::masterdata
