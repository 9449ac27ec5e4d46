/*
 * Keeps the window behind a shared pointer to a unique pointer, so a window created or reset
 * through one copy is seen by the others.
 */
#include "backoffice/frame/forms/admin/MessageNotice.h"

#include "backoffice/frame/forms/admin/TfrmShowMessage.h"

#include <QApplication>

namespace tvx::frame {

MessageNotice::MessageNotice() : m_window(std::make_shared<std::unique_ptr<TfrmShowMessage>>()) {}

void MessageNotice::operator()(const QString &text)
{
    std::unique_ptr<TfrmShowMessage> &window = *m_window;
    if (text.isEmpty()) {
        window.reset();
        return;
    }
    if (!window) {
        window = std::make_unique<TfrmShowMessage>();
        window->show();
        window->startAnimation();
    }
    window->showMessage(text);
    // Lets the window repaint while the caller is busy; user input stays queued.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tvx::frame
