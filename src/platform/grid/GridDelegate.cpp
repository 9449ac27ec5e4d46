/*
 * Adds an ellipsis button to the right end of the current cell where the model's column asks for
 * one, and turns a left-button release on it into buttonClicked. Painting and mouse handling share
 * the same tests and buttonRect(), so the drawn button and the area that answers clicks stay the
 * same. No button state is kept; everything is worked out from the index and the option at each
 * call.
 */
#include "platform/grid/GridDelegate.h"

#include "platform/grid/DataSetModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace tvx::grid {

namespace {

constexpr int buttonWidth = 18;

} // namespace

GridDelegate::GridDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QRect GridDelegate::buttonRect(const QRect &cell)
{
    // QRect::right() is the last pixel inside the cell, hence the + 1: a cell from x 0 with width
    // 100 has right() 99, and its button covers 82 to 99.
    return QRect(cell.right() + 1 - buttonWidth, cell.top(), buttonWidth, cell.height());
}

bool GridDelegate::hasButton(const QModelIndex &index)
{
    // The index has to come straight from a DataSetModel; with another model, such as a proxy, the
    // cast gives null and the cell has no button.
    const auto *model = qobject_cast<const DataSetModel *>(index.model());
    return model && index.isValid() && model->column(index.column()).hasButton;
}

bool GridDelegate::isCurrent(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    return view && view->currentIndex() == index;
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The cell goes first, so that the button lies on top of its background and text.
    QStyledItemDelegate::paint(painter, option, index);
    if (!hasButton(index) || !isCurrent(option, index))
        return;
    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    button.text = QStringLiteral("…");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

void GridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    // Trims only the right edge of the geometry the base class has just set, so this has to follow
    // the base call.
    if (hasButton(index))
        editor->setGeometry(editor->geometry().adjusted(0, 0, -buttonWidth, 0));
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease && hasButton(index) && isCurrent(option, index)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && buttonRect(option.rect).contains(mouse->position().toPoint())) {
            emit buttonClicked(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace tvx::grid
