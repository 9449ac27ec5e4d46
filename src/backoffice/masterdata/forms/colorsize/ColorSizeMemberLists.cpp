/*
 * Shows two lists side by side and moves rows between them by button or double click. Each row
 * carries its key as hidden data on the first column, and that key is what chosenNos returns and
 * what the test for moving back receives. All moves go through moveItem, while moves to the left
 * pass moveBack first, where the owner's test can refuse them. The owner loads both lists, lets
 * the user move rows and then reads the chosen keys.
 */
#include "backoffice/masterdata/forms/colorsize/ColorSizeMemberLists.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tvx::masterdata {

namespace {

QTreeWidget *memberList(const QString &name, const QStringList &titles, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(titles);
    return list;
}

// Replaces the list's rows and makes the first one current, so the move buttons have a row to act
// on straight away. An empty data set leaves an empty list with no current row.
void fill(QTreeWidget &list, const db::DataSet &rows, const ColorSizeTables &t)
{
    list.clear();
    for (int row = 0; row < rows.rowCount(); ++row) {
        auto *item = new QTreeWidgetItem(
            &list, {rows.value(row, t.codeField).toString(), rows.value(row, t.nameField).toString()});
        item->setData(0, Qt::UserRole, rows.value(row, t.keyField).toString());
    }
    if (list.topLevelItemCount() > 0)
        list.setCurrentItem(list.topLevelItem(0));
}

// Moves one row to the end of the other list and selects it there. takeTopLevelItem releases the
// item without deleting it, and addTopLevelItem hands it to the new list; a row out of range gives
// null and nothing moves.
void moveItem(QTreeWidget &from, int row, QTreeWidget &to)
{
    QTreeWidgetItem *item = from.takeTopLevelItem(row);
    if (!item)
        return;
    to.addTopLevelItem(item);
    to.setCurrentItem(item);
    // The row that slid into the gap becomes current, or the last one if the end was taken: with
    // three rows and row 2 moved, qMin(2, 1) selects row 1. Repeated clicks can thus work down the
    // list.
    if (from.topLevelItemCount() > 0)
        from.setCurrentItem(from.topLevelItem(qMin(row, from.topLevelItemCount() - 1)));
}

} // namespace

ColorSizeMemberLists::ColorSizeMemberLists(ColorSizeKind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    const bool color = kind == ColorSizeKind::Color;
    const QStringList titles = color ? QStringList{QStringLiteral("Color Code"), QStringLiteral("Color Name")}
                                     : QStringList{QStringLiteral("Size Code"), QStringLiteral("Size Name")};
    m_available = memberList(QStringLiteral("lstAvailable"), titles, this);
    m_chosen = memberList(QStringLiteral("lstChosen"), titles, this);
    auto *buttons = new QVBoxLayout;
    const std::pair<const char *, void (ColorSizeMemberLists::*)()> moves[] = {
        {">", &ColorSizeMemberLists::moveRight},
        {">>", &ColorSizeMemberLists::moveAllRight},
        {"<", &ColorSizeMemberLists::moveLeft},
        {"<<", &ColorSizeMemberLists::moveAllLeft},
    };
    buttons->addStretch();
    for (const auto &[caption, move] : moves) {
        auto *button = new QPushButton(QLatin1String(caption), this);
        // In a dialog an auto-default button can be pressed by the Enter key, which would move a
        // row unasked.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, move);
        buttons->addWidget(button);
        m_buttons << button;
    }
    buttons->addStretch();
    connect(m_available, &QTreeWidget::itemDoubleClicked, this, [this] {
        // The double click bypasses the buttons, so it checks their state itself. The first button
        // can speak for all of them because setMovesEnabled switches them together.
        if (m_buttons.first()->isEnabled())
            moveRight();
    });
    connect(m_chosen, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_buttons.first()->isEnabled())
            moveLeft();
    });
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_available, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(m_chosen, 0, 2);
}

void ColorSizeMemberLists::load(const db::DataSet &available, const db::DataSet &chosen)
{
    const ColorSizeTables &t = colorSizeTables(m_kind);
    fill(*m_available, available, t);
    fill(*m_chosen, chosen, t);
}

// Returns the keys in display order: the rows as loaded, then those moved over, since a move
// appends at the end.
QStringList ColorSizeMemberLists::chosenNos() const
{
    QStringList nos;
    for (int row = 0; row < m_chosen->topLevelItemCount(); ++row)
        nos << m_chosen->topLevelItem(row)->data(0, Qt::UserRole).toString();
    return nos;
}

void ColorSizeMemberLists::setMovesEnabled(bool enabled)
{
    for (QPushButton *button : m_buttons)
        button->setEnabled(enabled);
}

void ColorSizeMemberLists::locate(const QString &text)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return;
    // All codes are tried before any name, so a row whose code is 10 wins over an earlier row
    // whose name is 10. Without a match the selection stays as it was.
    for (int column : {0, 1}) {
        for (int row = 0; row < m_available->topLevelItemCount(); ++row) {
            QTreeWidgetItem *item = m_available->topLevelItem(row);
            if (item->text(column).compare(wanted, Qt::CaseInsensitive) == 0) {
                m_available->setCurrentItem(item);
                return;
            }
        }
    }
}

void ColorSizeMemberLists::moveRight()
{
    if (QTreeWidgetItem *item = m_available->currentItem())
        moveItem(*m_available, m_available->indexOfTopLevelItem(item), *m_chosen);
}

void ColorSizeMemberLists::moveAllRight()
{
    // Taking row 0 shifts the others up, so the loop ends when the list is empty and the order is
    // kept.
    while (m_available->topLevelItemCount() > 0)
        moveItem(*m_available, 0, *m_chosen);
}

// Moves a chosen row back unless the owner's test refuses its key; without a test every row may
// go. The result tells moveAllLeft whether the row left the list.
bool ColorSizeMemberLists::moveBack(int row)
{
    QTreeWidgetItem *item = m_chosen->topLevelItem(row);
    if (!item || (m_mayMoveBack && !m_mayMoveBack(item->data(0, Qt::UserRole).toString())))
        return false;
    moveItem(*m_chosen, row, *m_available);
    return true;
}

void ColorSizeMemberLists::moveLeft()
{
    if (QTreeWidgetItem *item = m_chosen->currentItem())
        moveBack(m_chosen->indexOfTopLevelItem(item));
}

void ColorSizeMemberLists::moveAllLeft()
{
    // Rows in use stay; the walk goes on past them.
    int row = 0;
    // The index advances only past a row that stayed, because a moved row is replaced by the next
    // one. With A, B and C where B must stay, A goes from row 0, B is refused at row 0, C goes
    // from row 1, and the loop ends with one row left.
    while (row < m_chosen->topLevelItemCount())
        if (!moveBack(row))
            ++row;
}

} // namespace tvx::masterdata
