#pragma once

#include "backoffice/masterdata/rules/ColorSizeTables.h"
#include "platform/db/DataSet.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QPushButton;
class QTreeWidget;

namespace tvx::masterdata {

// The two lists of a colour (size) choice: the available colours on the left, the chosen ones
// on the right, with ">", ">>", "<" and "<<" between them; a double click moves a row across.
// Both lists are local: moving changes nothing stored. A chosen row that may not go back (in
// use) stays where it is.
class ColorSizeMemberLists : public QWidget {
    Q_OBJECT

public:
    explicit ColorSizeMemberLists(ColorSizeKind kind, QWidget *parent = nullptr);

    // Rows with the kind's key, code and name columns.
    void load(const db::DataSet &available, const db::DataSet &chosen);
    QStringList chosenNos() const;
    void setMayMoveBack(std::function<bool(const QString &no)> mayMoveBack) { m_mayMoveBack = std::move(mayMoveBack); }
    void setMovesEnabled(bool enabled);
    // Positions the available list on the row whose code, else whose name, equals `text`
    // without regard to case.
    void locate(const QString &text);

    QTreeWidget *available() const { return m_available; }
    QTreeWidget *chosen() const { return m_chosen; }

    void moveRight();
    void moveAllRight();
    void moveLeft();
    void moveAllLeft();

private:
    bool moveBack(int row);

    ColorSizeKind m_kind;
    std::function<bool(const QString &)> m_mayMoveBack;
    QTreeWidget *m_available;
    QTreeWidget *m_chosen;
    QList<QPushButton *> m_buttons;
};

} // namespace tvx::masterdata
