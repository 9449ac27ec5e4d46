#pragma once

#include "backoffice/masterdata/rules/GoodsCombine.h"
#include "platform/db/DataSet.h"

#include <QWidget>

namespace tvx::grid {
class DataGrid;
}
namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// "Goods Combine": the components of a goods that is assembled from others, edited on a local
// copy and written by the goods save. The button of the "Goods Code" cell opens the goods
// picker for goods that can be assembled; each goods it reports fills one row.
class GoodsCombinePage : public QWidget {
    Q_OBJECT

public:
    explicit GoodsCombinePage(QWidget *parent = nullptr);
    ~GoodsCombinePage() override;

    void OpenGoodsCombine(db::Connection &connection, const QString &goodsNo);
    void setReadOnly(bool readOnly);
    QList<GoodsComponent> components() const;

    // Fills the current row (a new one when there is none) from one goods; a goods listed
    // already is refused with a hint and the row dropped.
    void AddComponentGoods(const QString &goodsNo);
    // The goods-selected message of the picker.
    void GoodsSelected(qint64 wParam, int lParam);
    void pickComponents();
    void deleteCurrentRow();

    db::DataSet &dtsGoodsCombine() { return m_rows; }
    grid::DataGrid *dbgGoodsCombine() const { return m_grid; }

private:
    db::DataSet m_rows;
    grid::DataGrid *m_grid;
    bool m_readOnly = false;
};

} // namespace tvx::masterdata
