/*
 * Lays out and paints column titles on one or more levels, with sort markers that come from
 * m_marks instead of Qt's single sort indicator. levels() splits a caption, depth() finds the
 * deepest visible one, and sizeHint() and paintSection() divide the height by that number. Qt
 * paints section by section, so a shared title is drawn once per member, each time clipped to that
 * member's part. With a single level the base class paints, and initStyleOptionForIndex() supplies
 * the marker.
 */
#include "platform/grid/GridHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>

namespace tvx::grid {

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

void GridHeader::setSortMarks(const QHash<int, SortMark> &marks)
{
    m_marks = marks;
    // Repaints all titles, since a change in the number of marks can add or remove the place
    // number on columns whose own mark stayed the same.
    viewport()->update();
}

QStringList GridHeader::levels(int logicalIndex) const
{
    if (!model())
        return {};
    // An empty caption still gives one empty part, so with a model the list has at least one
    // entry, as parts.last() in paintSection() needs.
    QStringList parts = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString().split(u'|');
    for (QString &p : parts)
        p = p.trimmed();
    return parts;
}

int GridHeader::depth() const
{
    int d = 1;
    // Hidden sections do not count, so hiding the only two-level column brings the header back to
    // one row.
    for (int i = 0; i < count(); ++i)
        if (!isSectionHidden(i))
            d = std::max(d, int(levels(i).size()));
    return d;
}

QSize GridHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.setHeight(s.height() * depth());
    return s;
}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    const auto it = m_marks.constFind(logicalIndex);
    if (it == m_marks.constEnd()) {
        // Replaces whatever the base class set, so that only columns in m_marks show a marker.
        option->sortIndicator = QStyleOptionHeader::None;
        return;
    }
    // The marker points up for an ascending order (Qt's own header shows it the other way).
    option->sortIndicator = it->order == Qt::AscendingOrder ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
    option->text += markSuffix(logicalIndex);
}

QString GridHeader::markSuffix(int section) const
{
    const auto it = m_marks.constFind(section);
    // A lone sort key needs no number; with two keys the titles end in " 1" and " 2".
    return it != m_marks.constEnd() && m_marks.size() > 1 ? QStringLiteral(" %1").arg(it->level) : QString();
}

// The cell of `level` that this section shares with its neighbours in display order.
QRect GridHeader::groupRect(int section, int level, const QRect &sectionRect) const
{
    // Sections belong together when all parts down to `level` agree, not just the one at `level`.
    // A neighbour must also have a title below it: for "A|x", "A|y" and "A", the cell "A" spans
    // the first two, and the third keeps its own title.
    const QStringList own = levels(section).mid(0, level + 1);
    auto sameGroup = [&](int logical) {
        const QStringList other = levels(logical);
        return !isSectionHidden(logical) && other.size() > level + 1 && other.mid(0, level + 1) == own;
    };
    // The walk goes by visual index, so a group follows the columns as they are moved; levels and
    // sizes are looked up by logical index.
    int first = visualIndex(section);
    int last = first;
    while (first > 0 && sameGroup(logicalIndex(first - 1)))
        --first;
    while (last + 1 < count() && sameGroup(logicalIndex(last + 1)))
        ++last;
    const int left = sectionViewportPosition(logicalIndex(first));
    const int right = sectionViewportPosition(logicalIndex(last)) + sectionSize(logicalIndex(last));
    return QRect(left, sectionRect.top(), right - left, sectionRect.height());
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const QStringList parts = levels(logicalIndex);
    const int rows = depth();
    if (rows == 1 || orientation() != Qt::Horizontal) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const int rowHeight = rect.height() / rows;
    // Upper levels: one cell per group, painted alike by every section of the group.
    for (int level = 0; level + 1 < parts.size(); ++level) {
        QStyleOptionHeader top;
        initStyleOption(&top);
        top.section = logicalIndex;
        top.text = parts.at(level);
        top.textAlignment = Qt::AlignCenter;
        top.position = QStyleOptionHeader::OnlyOneSection;
        // Hover, press and selection belong to a single section and would make the parts of a
        // shared cell look different.
        top.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On);
        const QRect band(rect.left(), rect.top() + level * rowHeight, rect.width(), rowHeight);
        top.rect = groupRect(logicalIndex, level, band);
        painter->save();
        // The option's rectangle spans the whole group, so the text is centred over it, while the
        // clip lets through only this section's slice.
        painter->setClipRect(band);
        style()->drawControl(QStyle::CE_Header, &top, painter, this);
        painter->restore();
    }
    // The section's own title fills the levels below its last group.
    QStyleOptionHeader own;
    initStyleOption(&own);
    initStyleOptionForIndex(&own, logicalIndex);
    // The option holds the full caption with its '|', so the text is set again to the last part,
    // and the place number with it.
    own.text = parts.last() + markSuffix(logicalIndex);
    const int ownTop = rect.top() + int(parts.size() - 1) * rowHeight;
    // Reaches to the bottom edge, taking in lower levels and the rounding rest: at height 50 and 3
    // rows, a two-part title starts at 16 and is 34 high.
    own.rect = QRect(rect.left(), ownTop, rect.width(), rect.bottom() + 1 - ownTop);
    style()->drawControl(QStyle::CE_Header, &own, painter, this);
}

} // namespace tvx::grid
