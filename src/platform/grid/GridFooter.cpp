/*
 * Paints the footer cells straight from the current state of the table's header and of the totals,
 * without child widgets or stored positions. Every signal that can shift a column or change a
 * total therefore only has to ask for a repaint. Painting runs in two passes with different clip
 * areas, first the scrolling columns and then the frozen ones.
 */
#include "platform/grid/GridFooter.h"

#include "platform/grid/FooterTotals.h"
#include "platform/grid/GridHeader.h"
#include "platform/grid/GridTableView.h"

#include <QPainter>
#include <QScrollBar>

namespace tvx::grid {

GridFooter::GridFooter(GridTableView *view, const FooterTotals *totals, QWidget *parent)
    : QWidget(parent), m_view(view), m_totals(totals)
{
    auto repaint = [this] { update(); };
    connect(totals, &FooterTotals::changed, this, repaint);
    connect(view->header(), &QHeaderView::sectionResized, this, repaint);
    connect(view->header(), &QHeaderView::sectionMoved, this, repaint);
    connect(view->header(), &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, repaint);
    connect(view, &GridTableView::frozenColumnsChanged, this, repaint);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The Fixed vertical policy makes this height binding: one line of text plus 8 pixels. The width
// is left to the layout.
QSize GridFooter::sizeHint() const { return QSize(0, fontMetrics().height() + 8); }

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    const QHeaderView *header = m_view->header();
    // Header positions count from the header's viewport, so the frame and the visible row header
    // are added to reach this widget's coordinates.
    const int left = m_view->frameWidth() + (m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0);
    const int right = left + m_view->viewport()->width();
    const QList<int> frozen = m_view->frozenColumns();
    const int scrolledLeft = left + m_view->frozenWidth();

    auto paintCell = [&](int column, int x) {
        const QRect cell(x, 0, header->sectionSize(column), height());
        painter.setPen(palette().color(QPalette::Mid));
        // drawRect() outlines one pixel beyond the rectangle's width and height, so the cell is
        // shrunk to keep its right and bottom lines inside.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::ButtonText));
        const QString text = m_totals->text(column);
        const Qt::Alignment align = m_totals->columnKind(column) == FooterKind::Text ? Qt::AlignCenter
                                                                                     : Qt::AlignRight | Qt::AlignVCenter;
        painter.drawText(cell.adjusted(3, 0, -3, 0), int(align), text);
    };
    // Clipping at the end of the frozen columns cuts off scrolled cells that would otherwise show
    // beneath or beside them.
    painter.setClipRect(QRect(scrolledLeft, 0, right - scrolledLeft, height()));
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column) && !frozen.contains(column))
            paintCell(column, left + header->sectionViewportPosition(column));
    }
    painter.setClipRect(QRect(left, 0, right - left, height()));
    // Frozen cells ignore the scroll position and are laid end to end: with left 40 and widths 50
    // and 70 they start at 40 and 90.
    int x = left;
    for (int column : frozen) {
        paintCell(column, x);
        x += header->sectionSize(column);
    }
}

} // namespace tvx::grid
