#pragma once

#include "backoffice/bills/rules/pickers/ReferencePickers.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace tvx::frame {
class TfrmRootOrderBill;
}

namespace tvx::bills {

// The pickers of the detail grid. Editable goods code, unit, expense and (in bills whose
// goods code is editable) warehouse columns get an ellipsis button. The goods code's and the
// unit's buttons clear the field, which starts their own lookups; the others open their pick
// dialog, as a double click on an editable expense, warehouse or account cell does. A name
// typed into such a cell is looked up, or picked in the dialog.
class LinePickers : public QObject {
    Q_OBJECT
public:
    explicit LinePickers(frame::TfrmRootOrderBill &window);

    // After the grid's columns were built from the dictionary.
    void attach();
    // Looks up or picks the reference of the current line; `text` is what the operator typed.
    void pick(LineReference reference, const QString &text);

private:
    void buttonClicked(const QString &field, int row);
    void doubleClicked(int row);
    void cellEdited(const QString &field, int row);
    bool editing() const;

    frame::TfrmRootOrderBill &m_window;
    QStringList m_pickable; // the editable columns of line references
    bool m_picking = false;
};

} // namespace tvx::bills
