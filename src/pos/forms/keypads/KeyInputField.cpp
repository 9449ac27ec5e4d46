/*
 * Opens the screen key pad over a text field, either at once or through an event filter that waits
 * for a double click.
 */
#include "pos/forms/keypads/KeyInputField.h"

#include "pos/forms/keypads/TfrmScreenEdit.h"

#include <QEvent>
#include <QLineEdit>

namespace tvx::pos {

namespace {

class DoubleClickWatch : public QObject {
public:
    explicit DoubleClickWatch(QLineEdit &field) : QObject(&field), m_field(field) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_field && event->type() == QEvent::MouseButtonDblClick) {
            EditWithKeyInput(m_field);
            // Returning true stops the event here, so the field does not also select the word
            // under the pointer.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit &m_field;
};

} // namespace

void OpenKeyInputOnDoubleClick(QLineEdit &field)
{
    // The filter is a child of the field and is deleted with it, so nobody keeps the pointer.
    field.installEventFilter(new DoubleClickWatch(field));
}

void EditWithKeyInput(QLineEdit &field)
{
    TfrmScreenEdit pad(field.window());
    if (pad.exec() == QDialog::Accepted)
        field.setText(pad.strEditVal());
}

} // namespace tvx::pos
