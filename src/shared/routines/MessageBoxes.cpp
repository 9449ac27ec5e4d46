/*
 * Sends messages to one presenter shared by the whole program and builds the standard boxes. The
 * pointer is looked up for each message, so a newly installed presenter takes effect with the next
 * one.
 */
#include "shared/routines/MessageBoxes.h"

namespace tvx::frame {

namespace {

class SilentPresenter : public MessagePresenter {
public:
    MessageAnswer show(const Message &message) override { return message.defaultAnswer; }
};

// Not owned: nothing here deletes it, so the installer keeps it alive until another presenter or
// null is set.
MessagePresenter *g_presenter = nullptr;

} // namespace

void setMessagePresenter(MessagePresenter *presenter) { g_presenter = presenter; }
MessagePresenter *messagePresenter() { return g_presenter; }

MessagePresenter &currentMessagePresenter()
{
    static SilentPresenter silent;
    return g_presenter ? *g_presenter : silent;
}

MessageAnswer ShowMessage(const Message &message) { return currentMessagePresenter().show(message); }

Message ErrorBoxMessage(const QString &text) { return {QStringLiteral("Error!"), text}; }
Message HintBoxMessage(const QString &text) { return {QStringLiteral("Hint!"), text}; }
Message FailureBoxMessage(const QString &text) { return {QStringLiteral("Error"), text, MessageIcon::Error}; }

void ShowErrorBox(const QString &text) { ShowMessage(ErrorBoxMessage(text)); }
void ShowHintBox(const QString &text) { ShowMessage(HintBoxMessage(text)); }
void ShowNoticeBox(const QString &text) { ShowMessage({QStringLiteral("Notice!"), text}); }
void ShowFailureBox(const QString &text) { ShowMessage(FailureBoxMessage(text)); }

bool AskYesNo(MessagePresenter &to, const QString &title, const QString &text, bool defaultYes)
{
    // Without an installed presenter this default is the answer, so `defaultYes` also decides what
    // happens when nobody can be asked.
    Message m{title, text, MessageIcon::Question, MessageButtons::YesNo,
              defaultYes ? MessageAnswer::Yes : MessageAnswer::No};
    // Any answer other than Yes, Cancel included, counts as no.
    return to.show(m) == MessageAnswer::Yes;
}

bool AskYesNo(const QString &title, const QString &text, bool defaultYes)
{
    return AskYesNo(currentMessagePresenter(), title, text, defaultYes);
}

} // namespace tvx::frame
