#pragma once

#include <QStyledItemDelegate>

namespace tvx::grid {

// Draws the ellipsis button of a column that has one, in the current cell, and reports
// a click on it. An editor in such a cell leaves the button free.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    static QRect buttonRect(const QRect &cell);

signals:
    void buttonClicked(const QModelIndex &index);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    static bool hasButton(const QModelIndex &index);
    static bool isCurrent(const QStyleOptionViewItem &option, const QModelIndex &index);
};

} // namespace tvx::grid
