#pragma once

#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "backoffice/masterdata/rules/QuickFilters.h"
#include "platform/db/DataSet.h"

#include <QList>
#include <optional>
#include <QString>

class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolBar;

namespace tvx::db {
class Connection;
}

namespace tvx::grid {
class DataGrid;
}

namespace tvx::masterdata {

// The query window of the goods figures: a toolbar, a row of quick-filter boxes, the line
// explaining the last search, and the grid of the result (with room for a panel beside it).
// The toolbar has "Search", "Print" (a preview of the grid under the explanation), "Export"
// (the grid to a worksheet) and "Exit"; subclasses add their own actions and run their
// search in Search().
class TfrmGoodsQuery : public frame::TfrmRootMDI {
    Q_OBJECT

public:
    explicit TfrmGoodsQuery(QWidget *parent = nullptr);
    ~TfrmGoodsQuery() override;

    db::DataSet &dtsReport() { return m_data; }
    grid::DataGrid *dbgReport() const { return m_grid; }
    QToolBar *suitbHead() const { return m_toolbar; }
    QLabel *lblExplain() const { return m_explain; }

    virtual void Search() = 0;
    void Export();
    void PrintGrid();

protected:
    // A box of the filter row; `filter` says how a search reads it (field empty: the
    // subclass reads the box itself).
    QLineEdit *addFilterBox(const char *objectName, const QString &label, const QuickFilter &filter = {});
    QDateEdit *addDateBox(const char *objectName, const QString &label, const QuickFilter &filter = {});
    // A box showing the goods type picked with its "......." button (cleared when the
    // picker closes without a pick); with a field, the search takes the type and its
    // sub-types.
    QLineEdit *addGoodsTypeBox(const char *objectName, const QString &label, const QString &field = {});
    const QString &goodsTypeAutoCode() const { return m_typeAutoCode; }
    // A widget of the filter row's own (a button beside a box).
    void addFilterWidget(QWidget *widget);
    // Puts a panel to the right of the grid.
    void addSidePanel(QWidget *panel);

    // The condition of the filled boxes; a failure is shown and gives nothing.
    std::optional<frame::ConditionWhere> FilterCondition();
    // The search's condition: every row, narrowed by the filled boxes; the explanation line
    // shows what they ask. Nothing when a box cannot be read (shown).
    std::optional<frame::SqlCondition> SearchCondition();
    // A search leaves no drill-down values behind for the next window.
    static void ClearDrillDown();
    db::Connection *connection() const;

    // Shows the rows: every column of the data set (hidden ones listed), `frozen` leading
    // columns kept in place when the grid is wider, "Total" under `totalTitleField` and the
    // sum under every floating-point column.
    void ShowRows(db::DataSet rows, const QStringList &hidden, int frozen, const QString &totalTitleField);

private:
    struct Box {
        QWidget *widget;
        QuickFilter filter;
    };

    db::DataSet m_data;
    QToolBar *m_toolbar;
    QWidget *m_filterRow;
    QHBoxLayout *m_filterLayout;
    QLabel *m_explain;
    grid::DataGrid *m_grid;
    QHBoxLayout *m_body;
    QList<Box> m_boxes;
    QLineEdit *m_typeBox = nullptr;
    QString m_typeAutoCode;
};

} // namespace tvx::masterdata
