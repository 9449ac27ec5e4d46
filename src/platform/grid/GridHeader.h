#pragma once

#include <QHash>
#include <QHeaderView>
#include <QStringList>

namespace tvx::grid {

// The title row of a data grid. Captions split at '|' into levels: adjacent columns whose
// captions start alike share one title cell above their own ones. Sort markers show on
// any number of columns at once; with more than one, each carries its place in the order.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget *parent = nullptr);

    struct SortMark {
        int level = 0; // 1 for the first sort key
        Qt::SortOrder order = Qt::AscendingOrder;
    };
    // Keyed by logical section.
    void setSortMarks(const QHash<int, SortMark> &marks);
    const QHash<int, SortMark> &sortMarks() const { return m_marks; }

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;

private:
    QStringList levels(int logicalIndex) const;
    int depth() const;
    QString markSuffix(int section) const;
    QRect groupRect(int section, int level, const QRect &sectionRect) const;

    QHash<int, SortMark> m_marks;
};

} // namespace tvx::grid
