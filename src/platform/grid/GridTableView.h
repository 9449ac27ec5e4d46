#pragma once

#include <QList>
#include <QTableView>

namespace tvx::grid {

class GridHeader;

// The table of a data grid. Its leading columns can be frozen: a second table over the
// same model and selection lies on top of the left part and shows only those columns, so
// they stay in place while the rest scrolls under them (the usual frozen-column technique).
// The frozen columns are the first visible ones in display order; their widths and order
// follow the main table's header. The corner above the record numbers shows a caption.
class GridTableView : public QTableView {
    Q_OBJECT
public:
    explicit GridTableView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    void setSelectionModel(QItemSelectionModel *selectionModel) override;

    GridHeader *header() const { return m_header; }
    GridHeader *frozenHeader() const { return m_frozenHeader; }
    QTableView *frozenView() const { return m_frozen; }

    void setFrozenCount(int count);
    int frozenCount() const { return m_frozenCount; }
    QList<int> frozenColumns() const; // logical columns, in display order
    bool isFrozenColumn(int column) const;
    int frozenWidth() const;

    void setCornerText(const QString &text);

    // Brings the frozen table in line after columns were shown, hidden, moved or resized.
    void syncFrozenColumns();

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    void frozenColumnsChanged();

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeFrozenView();

    GridHeader *m_header;
    QTableView *m_frozen;
    GridHeader *m_frozenHeader;
    QWidget *m_corner = nullptr;
    QString m_cornerText;
    int m_frozenCount = 0;
    bool m_syncing = false;
};

} // namespace tvx::grid
