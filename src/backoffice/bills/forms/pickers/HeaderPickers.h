#pragma once

#include "backoffice/bills/rules/pickers/ReferencePickers.h"

#include <QObject>
#include <QString>

#include <map>

class QLineEdit;

namespace tvx::frame {
class TfrmRootOrderBill;
}

namespace tvx::bills {

// The header editors of master-data references: each shows the reference's name and has a
// "......." button. Enter in an editor with nothing chosen, or leaving it after changing the
// text, looks the text up as a code (the pick dialog opens when it matches none); the button
// opens the dialog. While the bill is browsed they do nothing.
class HeaderPickers : public QObject {
    Q_OBJECT
public:
    explicit HeaderPickers(frame::TfrmRootOrderBill &window);

    QLineEdit *add(const QString &caption, HeaderReference reference);
    // Looks up or picks the reference from the text of its editor and shows the outcome.
    void pick(HeaderReference reference);

private:
    // A tagged button of the header was clicked, or a key typed into a tagged editor.
    void requested(int tag, QWidget *source, const QString &typed);
    void run(HeaderReference reference);
    void entered(HeaderReference reference);
    void left(HeaderReference reference);
    bool numberIsNull(HeaderReference reference) const;

    frame::TfrmRootOrderBill &m_window;
    std::map<HeaderReference, QLineEdit *> m_edits;
    bool m_picking = false; // the dialog takes the focus; that leave is not the operator's
};

} // namespace tvx::bills
