/*
 * Shows a message in a modal QMessageBox and returns the operator's answer. The helpers translate
 * the message's icon, buttons and default answer into Qt's values, and the pressed button back
 * into an answer. The result depends on the button set as well, because a box can be closed
 * without a button.
 */
#include "shared/widgets/WidgetMessagePresenter.h"

#include <QApplication>
#include <QMessageBox>

namespace tvx::frame {

namespace {

QMessageBox::Icon iconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    // Reached for a value outside the enumeration; with no default label above, a compiler can
    // warn when a new enumerator is left out.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton buttonOf(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok: return QMessageBox::Ok;
    case MessageAnswer::Yes: return QMessageBox::Yes;
    case MessageAnswer::No: return QMessageBox::No;
    case MessageAnswer::Cancel: return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Closing the box without a button (Esc, the close box) answers like its safe button.
MessageAnswer answerOf(int button, MessageButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: break;
    }
    // Reached when the result is none of the four buttons: a Yes/No box then answers No, an
    // Ok/Cancel box Cancel.
    switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::OkCancel: return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

} // namespace

MessageAnswer WidgetMessagePresenter::show(const Message &message)
{
    // The active window may be null, in which case the box has no parent.
    QMessageBox box(iconOf(message.icon), message.title, message.text, buttonsOf(message.buttons),
                    QApplication::activeWindow());
    const QMessageBox::StandardButton defaultButton = buttonOf(message.defaultAnswer);
    // A default that is not among the shown buttons is ignored: Cancel on a Yes/No box leaves the
    // choice to Qt.
    if (buttonsOf(message.buttons) & defaultButton)
        box.setDefaultButton(defaultButton);
    return answerOf(box.exec(), message.buttons);
}

} // namespace tvx::frame
