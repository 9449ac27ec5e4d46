/*
 * Answers an uncaught failure according to the state RecoverConnection reports, and holds the
 * message for a lost connection that other code can show too.
 */
#include "backoffice/frame/forms/main/ConnectionLossHandler.h"

#include "backoffice/frame/routines/session/ConnectionRecovery.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "shared/routines/MessageBoxes.h"

#include <QCoreApplication>

namespace tvx::frame {

namespace {

void showOwnText(const QString &what)
{
    if (!what.isEmpty())
        ShowErrorBox(what);
}

} // namespace

void ShowConnectionLost()
{
    ShowMessage({QStringLiteral("hint"), QStringLiteral("Can not connect to the server,system exit."),
                 MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
}

ConnectionLossHandler::ConnectionLossHandler(std::function<void()> endProgram) : m_endProgram(std::move(endProgram))
{
    // Guarantees a callable m_endProgram, so the Lost case can call it unchecked.
    if (!m_endProgram)
        m_endProgram = [] { QCoreApplication::exit(1); };
}

void ConnectionLossHandler::operator()(const QString &what)
{
    if (m_running || !DMFM().hasConnection()) {
        showOwnText(what);
        return;
    }
    // Set before the recovery, because a message box below runs an event loop that can deliver
    // another failure to this handler.
    m_running = true;
    switch (RecoverConnection(DMFM().PADOConnetion1())) {
    case ConnectionState::Alive:
        showOwnText(what);
        break;
    // The connection works again, so the failure's text is dropped without a box.
    case ConnectionState::Reconnected:
        break;
    case ConnectionState::Lost:
        ShowConnectionLost();
        // The default only asks the event loops to end and returns, so m_running is still reset
        // below.
        m_endProgram();
        break;
    }
    m_running = false;
}

} // namespace tvx::frame
