#include "platform/grid/GridTableView.h"

#include "platform/grid/GridHeader.h"

#include <QAbstractButton>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>

namespace tvx::grid {

GridTableView::GridTableView(QWidget *parent)
    : QTableView(parent), m_header(new GridHeader(this)), m_frozen(new QTableView(this)),
      m_frozenHeader(new GridHeader(m_frozen))
{
    setHorizontalHeader(m_header);
    m_frozen->setHorizontalHeader(m_frozenHeader);
    // A title click sorts; the table's own answer to it, selecting the column and moving
    // the current cell to its top row, would move the data set's cursor.
    for (QTableView *table : {static_cast<QTableView *>(this), m_frozen}) {
        disconnect(table->horizontalHeader(), &QHeaderView::sectionPressed, table, nullptr);
        disconnect(table->horizontalHeader(), &QHeaderView::sectionEntered, table, nullptr);
    }
    m_frozen->verticalHeader()->hide();
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setFocusPolicy(Qt::NoFocus);
    // The main table scrolls to the current cell and the frozen one follows; scrolling on
    // its own, before its first layout, it would take the main table along to a wrong row.
    m_frozen->setAutoScroll(false);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozenHeader->setSectionsMovable(false);
    m_frozen->hide();

    // Per-pixel scrolling on both tables keeps their rows aligned at every offset, and lets
    // the scrolled columns slide under the frozen ones.
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    m_frozen->setVerticalScrollMode(ScrollPerPixel);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);

    connect(m_header, &QHeaderView::sectionResized, this, &GridTableView::syncFrozenColumns);
    connect(m_header, &QHeaderView::sectionMoved, this, &GridTableView::syncFrozenColumns);
    // The frozen titles cover the main ones, so a frozen column is resized on them.
    connect(m_frozenHeader, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!m_syncing && size > 0)
            setColumnWidth(column, size);
    });

    m_corner = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (m_corner)
        m_corner->installEventFilter(this);
}

void GridTableView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    m_frozen->setModel(model);
    m_frozen->setSelectionModel(selectionModel());
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &GridTableView::syncFrozenColumns);
        connect(model, &QAbstractItemModel::columnsInserted, this, &GridTableView::syncFrozenColumns);
        connect(model, &QAbstractItemModel::columnsRemoved, this, &GridTableView::syncFrozenColumns);
    }
    syncFrozenColumns();
}

void GridTableView::setSelectionModel(QItemSelectionModel *selectionModel)
{
    QTableView::setSelectionModel(selectionModel);
    // setModel() passes here before the frozen table has the model; it follows in setModel().
    if (selectionModel && m_frozen->model() == selectionModel->model())
        m_frozen->setSelectionModel(selectionModel);
}

void GridTableView::setFrozenCount(int count)
{
    m_frozenCount = std::max(count, 0);
    syncFrozenColumns();
}

QList<int> GridTableView::frozenColumns() const
{
    QList<int> columns;
    for (int visual = 0; visual < m_header->count() && columns.size() < m_frozenCount; ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (!m_header->isSectionHidden(logical))
            columns << logical;
    }
    return columns;
}

bool GridTableView::isFrozenColumn(int column) const { return frozenColumns().contains(column); }

int GridTableView::frozenWidth() const
{
    int width = 0;
    for (int column : frozenColumns())
        width += m_header->sectionSize(column);
    return width;
}

void GridTableView::setCornerText(const QString &text)
{
    m_cornerText = text;
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(text) + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 4);
    if (m_corner)
        m_corner->update();
}

void GridTableView::syncFrozenColumns()
{
    if (m_syncing || !model())
        return;
    m_syncing = true;
    const QList<int> frozen = frozenColumns();
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    for (int column = 0; column < model()->columnCount(); ++column) {
        const bool shown = frozen.contains(column);
        m_frozen->setColumnHidden(column, !shown);
        if (shown)
            m_frozen->setColumnWidth(column, columnWidth(column));
    }
    for (int i = 0; i < frozen.size(); ++i) {
        const int from = m_frozenHeader->visualIndex(frozen.at(i));
        if (from != i)
            m_frozenHeader->moveSection(from, i);
    }
    m_frozen->setVisible(!frozen.isEmpty());
    placeFrozenView();
    m_syncing = false;
    emit frozenColumnsChanged();
}

void GridTableView::placeFrozenView()
{
    if (!m_frozen->isVisibleTo(this))
        return;
    const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    const int headerHeight = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    m_frozenHeader->setFixedHeight(headerHeight);
    m_frozenHeader->setVisible(headerHeight > 0);
    m_frozen->setGeometry(left, frameWidth(), frozenWidth(), viewport()->height() + headerHeight);
}

// An editor of a frozen cell opened here would lie under the frozen table; the frozen
// table edits its cells itself.
bool GridTableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (index.isValid() && isFrozenColumn(index.column()))
        return false;
    return QTableView::edit(index, trigger, event);
}

void GridTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeFrozenView();
}

void GridTableView::updateGeometries()
{
    QTableView::updateGeometries();
    placeFrozenView();
}

void GridTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    if (isFrozenColumn(index.column())) {
        // A frozen cell is always in sight sideways; only the rows scroll.
        const int across = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(across);
        return;
    }
    QTableView::scrollTo(index, hint);
    const int hidden = frozenWidth() - columnViewportPosition(index.column());
    if (hidden > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

bool GridTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_corner || event->type() != QEvent::Paint || m_cornerText.isEmpty())
        return QTableView::eventFilter(watched, event);
    QStylePainter painter(m_corner);
    QStyleOptionHeader option;
    option.initFrom(m_corner);
    option.rect = m_corner->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = m_cornerText;
    option.textAlignment = Qt::AlignCenter;
    painter.drawControl(QStyle::CE_Header, option);
    return true;
}

} // namespace tvx::grid
