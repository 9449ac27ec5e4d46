#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <utility>

class QComboBox;

namespace tvx::frame {
class TfrmRootOrder;
}

namespace tvx::bills {

// A drop-down list of the bill header: the operator chooses one of a few texts and the header
// column takes the value that goes with it. The window decides when it may be used.
class HeaderChoice : public QObject {
    Q_OBJECT
public:
    using Item = std::pair<QString, QVariant>; // shown text, stored value

    // Adds the list to the window's header panel as `objectName`; an empty field binds it to no
    // column (the window reads the choice itself).
    HeaderChoice(frame::TfrmRootOrder &window, const QString &caption, const QString &objectName,
                 const QString &field);

    QComboBox *box() const { return m_box; }
    // Replaces the items; the header's value is shown again.
    void setItems(const QList<Item> &items);
    // Chooses the item whose value the header column holds, none when no item has it.
    void showStored();
    // Chooses the item of `value` (none for a value no item has) without writing the header.
    void showValue(const QVariant &value);
    // The chosen item's value; null when none is chosen.
    QVariant chosenValue() const;

signals:
    // The operator chose an item; a bound header column holds its value already.
    void chosen(const QVariant &value);

private:
    void activated(int index);

    frame::TfrmRootOrder &m_window;
    QComboBox *m_box;
    QString m_field;
};

} // namespace tvx::bills
