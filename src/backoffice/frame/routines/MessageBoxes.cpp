/*
 * Sends messages and questions through one presenter shared by the whole program; the box
 * functions differ in title and icon and all end in ShowMessage.
 */
#include "backoffice/frame/routines/MessageBoxes.h"

namespace tvx::frame {

namespace {
// Not owned here: the presenter must outlive its use, or be replaced by null before it is
// destroyed.
MessagePresenter *g_presenter = nullptr;
}

void setMessagePresenter(MessagePresenter *presenter) { g_presenter = presenter; }
MessagePresenter *messagePresenter() { return g_presenter; }

MessageAnswer ShowMessage(const Message &message)
{
    if (!g_presenter)
        return message.defaultAnswer;
    return g_presenter->show(message);
}

void ShowErrorBox(const QString &text) { ShowMessage({QStringLiteral("Error!"), text}); }
void ShowHintBox(const QString &text) { ShowMessage({QStringLiteral("Hint!"), text}); }
void ShowNoticeBox(const QString &text) { ShowMessage({QStringLiteral("Notice!"), text}); }
void ShowFailureBox(const QString &text) { ShowMessage({QStringLiteral("Error"), text, MessageIcon::Error}); }

bool AskYesNo(const QString &title, const QString &text, bool defaultYes)
{
    // Without a presenter the default decides, so a call that omits defaultYes returns false.
    Message m{title, text, MessageIcon::Question, MessageButtons::YesNo,
              defaultYes ? MessageAnswer::Yes : MessageAnswer::No};
    return ShowMessage(m) == MessageAnswer::Yes;
}

} // namespace tvx::frame
