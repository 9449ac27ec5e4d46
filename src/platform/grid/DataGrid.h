#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"
#include "platform/grid/FooterKind.h"
#include "platform/grid/GridColumn.h"

#include <QAbstractItemModel>
#include <QList>
#include <QWidget>

#include <memory>

class QShortcut;
class QTableView;

namespace tvx::grid {

class DataSetModel;
class FooterTotals;
class GridDelegate;
class GridFooter;
class GridTableView;

// The data grid of the windows: a table over a data set with record numbers under a "No."
// corner, titles on several levels, frozen leading columns, a footer row of totals, sorting
// by title clicks (Ctrl+click adds a sort level), ellipsis buttons in picker columns, and
// export of what it shows to a worksheet.
//
// The grid's current row is the data set's cursor: moving in either moves the other. Title
// clicks sort the data set itself. The column layout (order, widths, visibility) survives
// a reopening of the data set as long as its columns stay the same, and reads back through
// columns() for saving.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    // The data set is not owned; detach it (nullptr) before it goes away.
    void setDataSet(db::DataSet *dataSet);
    db::DataSet *dataSet() const;
    DataSetModel *model() const { return m_model; }
    QTableView *view() const;

    // Replaces the columns; an empty list shows one column per field.
    void setColumns(const QList<GridColumn> &columns);
    // The columns in display order, with the widths and visibility the grid shows now.
    QList<GridColumn> columns() const;

    // The first `count` visible columns in display order stay in place when scrolling.
    void setFrozenColumns(int count);
    int frozenColumns() const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    void setRowSelect(bool wholeRows);
    void setTitleSorting(bool enabled);

    // The footer row shows while any field has a footer.
    void setFooter(const QString &field, FooterKind kind, const QString &text = {});
    void clearFooters();
    QVariant footerValue(const QString &field) const;
    QString footerText(int column) const; // as the footer cell under the model column shows it

    // Ctrl+F opens the grid's find dialog (off until a window asks for it).
    void setFindDialog(bool enabled);
    void showFindDialog();
    // Moves the current row to the next row (after the current one, around to the first)
    // whose shown text in the field, or in any shown column when `field` is empty, contains
    // `text`. False when no row does; the current row then stays.
    bool findNext(const QString &text, const QString &field = {}, Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive);

    // The visible columns in display order, as an export writes them.
    std::unique_ptr<QAbstractItemModel> exportModel() const;
    // Writes the visible columns of every row to a worksheet file. A grid without rows
    // writes no file and fails with "No data can be export".
    Status exportToXls(const QString &fileName, const QString &codePage = QStringLiteral("GBK")) const;

signals:
    void buttonClicked(const QString &field, int row);
    // The operator changed the value of `field` in `row` (never sent for values set by code).
    void cellEdited(const QString &field, int row);
    void rowDoubleClicked(int row);

private:
    void titleClicked(int column);
    void followCursor(int row);
    void currentCellChanged(const QModelIndex &current);
    void columnsReset();
    void applyLayout();
    // The width a fitted column needs for its caption and first rows.
    int fittedWidth(int column) const;
    void updateSortMarks();
    void updateFooterVisibility();

    static constexpr int FittedRows = 50;

    DataSetModel *m_model;
    GridTableView *m_view;
    GridDelegate *m_delegate;
    FooterTotals *m_totals;
    GridFooter *m_footer;
    QShortcut *m_findShortcut = nullptr;
    QList<GridColumn> m_columns; // in model order; widths follow the user's resizing
    QList<int> m_order;          // model columns in display order
    bool m_rowSelect = false;
    bool m_titleSorting = true;
    bool m_applying = false;
    bool m_following = false;
};

} // namespace tvx::grid
