/*
 * Joins a data set, its table model, a table view with a separate frozen part, and a footer into
 * one widget. The row cursor runs both ways: cursorMoved leads to followCursor, and a new current
 * row in the view leads to currentCellChanged, with m_following breaking the circle. The layout
 * lives in m_columns, indexed by logical column, and in m_order, which lists logical columns by
 * visual position. User changes to the header are recorded there, and applyLayout puts them back
 * after a model reset, with m_applying keeping its own changes from being recorded.
 */
#include "platform/grid/DataGrid.h"

#include "platform/excel/SheetWriting.h"
#include "platform/grid/DataSetModel.h"
#include "platform/grid/ExportColumnsModel.h"
#include "platform/grid/FooterTotals.h"
#include "platform/grid/GridFind.h"
#include "platform/grid/GridFindDialog.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridFooter.h"
#include "platform/grid/GridHeader.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/TitleSort.h"

#include <QGuiApplication>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace tvx::grid {

namespace {

// Compares position by position, so the same fields in another order count as different columns.
bool sameFields(const QList<GridColumn> &a, const QList<GridColumn> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const GridColumn &x, const GridColumn &y) {
        return x.field.compare(y.field, Qt::CaseInsensitive) == 0;
    });
}

QList<int> identityOrder(qsizetype count)
{
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

} // namespace

// The initialisers hand m_model to m_totals, and m_view and m_totals to m_footer, so the class
// must declare these members before the ones that use them.
DataGrid::DataGrid(QWidget *parent)
    : QWidget(parent), m_model(new DataSetModel(this)), m_view(new GridTableView(this)),
      m_delegate(new GridDelegate(this)), m_totals(new FooterTotals(m_model, this)),
      m_footer(new GridFooter(m_view, m_totals, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);
    m_footer->hide();

    m_view->setCornerText(QStringLiteral("No."));
    m_view->setItemDelegate(m_delegate);
    m_view->frozenView()->setItemDelegate(m_delegate);
    // Rows keep one height: a header sized to its contents would read every row.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    m_view->header()->setSectionsMovable(true);
    // Must come before the connections below. The view gets its selection model only with a model,
    // and because Qt calls slots in the order of connection, the view handles a reset before
    // columnsReset restores the layout.
    m_view->setModel(m_model);

    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::columnsReset);
    connect(m_model, &DataSetModel::cursorMoved, this, &DataGrid::followCursor);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { currentCellChanged(current); });
    // The frozen columns have a header and a table of their own, so clicks have to be connected
    // for both.
    for (QHeaderView *header : {static_cast<QHeaderView *>(m_view->header()),
                                static_cast<QHeaderView *>(m_view->frozenHeader())})
        connect(header, &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
    // Fitting a column reads this many rows at most, so a long list opens as fast as a short one.
    m_view->header()->setResizeContentsPrecision(FittedRows);
    connect(m_view->header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // Hiding a section reports size 0, which must not overwrite the width kept for showing it
        // again. A width set by the user also ends the automatic fitting.
        if (!m_applying && size > 0 && column < m_columns.size()) {
            m_columns[column].width = size;
            m_columns[column].fitContents = false;
        }
    });
    connect(m_view->header(), &QHeaderView::sectionMoved, this, [this] {
        // applyLayout moves sections while it walks m_order; rebuilding the list from a
        // half-arranged header would lose the wanted order.
        if (m_applying)
            return;
        m_order.clear();
        for (int visual = 0; visual < m_view->header()->count(); ++visual)
            m_order << m_view->header()->logicalIndex(visual);
    });
    connect(m_model, &DataSetModel::cellEdited, this,
            [this](int row, int column) { emit cellEdited(m_model->column(column).field, row); });
    connect(m_delegate, &GridDelegate::buttonClicked, this, [this](const QModelIndex &index) {
        emit buttonClicked(m_model->column(index.column()).field, index.row());
    });
    for (QTableView *table : {static_cast<QTableView *>(m_view), m_view->frozenView()})
        connect(table, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex &index) { emit rowDoubleClicked(index.row()); });
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSet(db::DataSet *dataSet) { m_model->setDataSet(dataSet); }

db::DataSet *DataGrid::dataSet() const { return m_model->dataSet(); }

QTableView *DataGrid::view() const { return m_view; }

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    // The new columns and order are stored before the model hears of them, so that columnsReset
    // finds the same fields and applies this layout, widths included.
    m_columns = columns;
    m_order = identityOrder(columns.size());
    m_model->setColumns(columns);
    // A reset leaves the view without a current cell, so the cursor's row is selected again.
    if (dataSet())
        followCursor(dataSet()->currentRow());
}

QList<GridColumn> DataGrid::columns() const
{
    QList<GridColumn> shown;
    const QHeaderView *header = m_view->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        GridColumn c = m_model->column(logical);
        c.visible = !header->isSectionHidden(logical);
        // The header reports 0 for a hidden section, so the width remembered in m_columns is
        // returned instead.
        c.width = c.visible ? header->sectionSize(logical) : m_columns.value(logical).width;
        shown << c;
    }
    return shown;
}

// Every reset of the model (a reopened or sorted data set, new columns) rebuilds the
// header's sections; the layout is put back unless the columns themselves changed.
void DataGrid::columnsReset()
{
    const QList<GridColumn> &now = m_model->columns();
    // With the same fields in place, widths, visibility and order survive a reopening; otherwise
    // the model's columns are taken over in their natural order.
    if (!sameFields(now, m_columns)) {
        m_columns = now;
        m_order = identityOrder(now.size());
    }
    applyLayout();
}

void DataGrid::applyLayout()
{
    m_applying = true;
    QHeaderView *header = m_view->header();
    for (int column = 0; column < m_columns.size(); ++column) {
        GridColumn &c = m_columns[column];
        // Fitted once, to the first rows there are; later reopenings keep that width.
        if (c.fitContents && c.visible) {
            c.width = std::max(c.shownWidth(), fittedWidth(column));
            // Without rows only the caption could be measured, so the flag stays set and the
            // column is fitted again at the next reset that brings rows.
            c.fitContents = m_model->rowCount() == 0;
        }
        m_view->setColumnWidth(column, c.shownWidth());
        m_view->setColumnHidden(column, !c.visible);
    }
    // Fills the positions from the left, so a move never disturbs those already placed. For the
    // order 2, 0, 1 the first step moves section 2 to the front, and the other two are then in
    // place.
    for (int visual = 0; visual < m_order.size(); ++visual) {
        const int from = header->visualIndex(m_order.at(visual));
        if (from != visual)
            header->moveSection(from, visual);
    }
    m_applying = false;
    updateSortMarks();
    // Comes last, when widths, visibility and order are final.
    m_view->syncFrozenColumns();
}

int DataGrid::fittedWidth(int column) const
{
    const int caption = m_view->header()->sectionSizeHint(column);
    // The table view keeps its override protected; the item view offers it.
    const QAbstractItemView *view = m_view;
    const int cells = m_model->rowCount() > 0 ? view->sizeHintForColumn(column) : 0;
    // The wider of caption and cells wins, up to the limit. The limit holds for the fitted width
    // alone: applyLayout still prefers a larger shownWidth.
    return std::min(std::max(caption, cells), GridColumn::MaxFittedWidth);
}

void DataGrid::updateSortMarks()
{
    QHash<int, GridHeader::SortMark> marks;
    if (const db::DataSet *ds = dataSet()) {
        const auto &keys = ds->sortKeys();
        // The mark shows the level in the whole sort, counted from 1. If the first key has no
        // column in the grid, the column of the second key still shows 2. Should two keys lead to
        // the same column, the earlier one keeps the mark.
        for (int i = 0; i < keys.size(); ++i) {
            const int column = m_model->columnOfField(keys.at(i).field);
            if (column >= 0 && !marks.contains(column))
                marks.insert(column, {i + 1, keys.at(i).order});
        }
    }
    // Set even when there are no marks, which clears those of an earlier sort or data set.
    m_view->header()->setSortMarks(marks);
    m_view->frozenHeader()->setSortMarks(marks);
}

void DataGrid::setFrozenColumns(int count) { m_view->setFrozenCount(count); }

int DataGrid::frozenColumns() const { return m_view->frozenCount(); }

void DataGrid::setReadOnly(bool readOnly) { m_model->setReadOnly(readOnly); }

bool DataGrid::isReadOnly() const { return m_model->isReadOnly(); }

void DataGrid::setRowSelect(bool wholeRows)
{
    // Remembered for followCursor, which has to select whole rows itself when it moves the current
    // cell.
    m_rowSelect = wholeRows;
    const auto behaviour = wholeRows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems;
    m_view->setSelectionBehavior(behaviour);
    m_view->frozenView()->setSelectionBehavior(behaviour);
}

void DataGrid::setTitleSorting(bool enabled)
{
    m_titleSorting = enabled;
    m_view->header()->setSectionsClickable(enabled);
    m_view->frozenHeader()->setSectionsClickable(enabled);
}

void DataGrid::titleClicked(int column)
{
    db::DataSet *ds = dataSet();
    // A column that is not bound to a field of the data set has nothing to sort by.
    if (!m_titleSorting || !ds || m_model->fieldIndex(column) < 0)
        return;
    // With Ctrl held the click asks for a further sort level; sortAfterTitleClick works out the
    // new keys from the present ones.
    const bool addLevel = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    ds->sort(sortAfterTitleClick(ds->sortKeys(), m_model->column(column).field, addLevel));
}

void DataGrid::followCursor(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    QItemSelectionModel *selection = m_view->selectionModel();
    const QModelIndex current = selection->currentIndex();
    // When the row is already current, nothing is touched, so the user's column and selection
    // stay.
    if (current.isValid() && current.row() == row)
        return;
    // Keeps the current column when there is one; otherwise takes the leftmost visible column by
    // visual position. If every column is hidden, no cell can become current.
    int column = current.isValid() ? current.column() : -1;
    for (int visual = 0; column < 0 && visual < m_view->header()->count(); ++visual) {
        if (!m_view->header()->isSectionHidden(m_view->header()->logicalIndex(visual)))
            column = m_view->header()->logicalIndex(visual);
    }
    if (column < 0)
        return;
    // setCurrentIndex emits currentRowChanged before it returns, so the flag must enclose the
    // call. It stops currentCellChanged from sending the row back to the data set.
    m_following = true;
    selection->setCurrentIndex(m_model->index(row, column),
                               QItemSelectionModel::ClearAndSelect
                                   | (m_rowSelect ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    m_following = false;
}

void DataGrid::currentCellChanged(const QModelIndex &current)
{
    db::DataSet *ds = dataSet();
    // Passes on only moves made in the view: not those from followCursor, not shifts while the
    // model changes its rows, and not a row the data set already stands on.
    if (m_following || !ds || !current.isValid() || m_model->isChangingRows() || current.row() == ds->currentRow())
        return;
    // A row whose pending edit is refused keeps the cursor; the table goes back to it.
    if (!ds->setCurrentRow(current.row()))
        QTimer::singleShot(0, this, [this] {
            // Runs from the event loop, once the selection change that led here is complete. The
            // data set is looked up again because it may have been replaced by then, and with this
            // as context the call is dropped if the grid is destroyed first.
            if (const db::DataSet *ds = dataSet())
                followCursor(ds->currentRow());
        });
}

void DataGrid::setFindDialog(bool enabled)
{
    if (!enabled) {
        delete m_findShortcut;
        m_findShortcut = nullptr;
        return;
    }
    // Enabling twice must not create a second shortcut: Qt treats two equal key sequences in the
    // same scope as ambiguous and activates neither normally.
    if (m_findShortcut)
        return;
    m_findShortcut = new QShortcut(QKeySequence::Find, this, this, &DataGrid::showFindDialog, Qt::WidgetWithChildrenShortcut);
}

void DataGrid::showFindDialog()
{
    GridFindDialog dialog(*this);
    dialog.exec();
}

bool DataGrid::findNext(const QString &text, const QString &field, Qt::CaseSensitivity sensitivity)
{
    db::DataSet *ds = dataSet();
    if (!ds)
        return false;
    // Collects the columns to search from left to right as the user sees them, without hidden ones
    // and those without a field. An empty field name means all of them, any other name limits the
    // search to its column.
    QList<int> columns;
    const QHeaderView *header = m_view->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        const QString columnField = m_model->column(logical).field;
        if (header->isSectionHidden(logical) || columnField.isEmpty())
            continue;
        if (field.isEmpty() || columnField.compare(field, Qt::CaseInsensitive) == 0)
            columns << logical;
    }
    const int row = FindRow(*m_model, columns, text, ds->currentRow(), sensitivity);
    // Finding a row is not enough: the result is true only if the data set also accepts the move,
    // which it can refuse.
    return row >= 0 && ds->setCurrentRow(row);
}

void DataGrid::setFooter(const QString &field, FooterKind kind, const QString &text)
{
    m_totals->setFooter(field, kind, text);
    updateFooterVisibility();
}

void DataGrid::clearFooters()
{
    m_totals->clear();
    updateFooterVisibility();
}

// The footer takes up room only while at least one total is defined, so each change to m_totals
// made here must be followed by this call.
void DataGrid::updateFooterVisibility() { m_footer->setVisible(!m_totals->isEmpty()); }

QVariant DataGrid::footerValue(const QString &field) const { return m_totals->value(field); }

QString DataGrid::footerText(int column) const { return m_totals->text(column); }

std::unique_ptr<QAbstractItemModel> DataGrid::exportModel() const
{
    // Logical columns in visual order, so the export follows the columns as the user arranged them
    // and leaves out hidden ones.
    QList<int> shown;
    const QHeaderView *header = m_view->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            shown << logical;
    }
    // The model takes m_model as its source, which belongs to the grid, so the result should not
    // be used after the grid is gone.
    return std::make_unique<ExportColumnsModel>(m_model, shown);
}

Status DataGrid::exportToXls(const QString &fileName, const QString &codePage) const
{
    // An empty grid is refused before any writing starts.
    if (m_model->rowCount() == 0)
        return Status::failure(QStringLiteral("No data can be export"));
    // The temporary export model lives until the end of this statement, and so for the whole of
    // the write.
    return excel::writeModelSheet(*exportModel(), fileName, codePage);
}

} // namespace tvx::grid
