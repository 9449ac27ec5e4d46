#pragma once

#include <QString>

namespace tvx::frame {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct Message {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
};

// Shows a modal message. The program installs the widget implementation at start-up;
// tests install a recorder. A routine that asks or tells the operator something while it
// works takes the presenter from its caller.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual MessageAnswer show(const Message &message) = 0;
};

void setMessagePresenter(MessagePresenter *presenter);
MessagePresenter *messagePresenter();
// The installed presenter, or one that shows nothing and gives every question its default
// answer, so that code without windows never blocks.
MessagePresenter &currentMessagePresenter();

MessageAnswer ShowMessage(const Message &message);

// The three standard boxes: OK button and the information icon.
void ShowErrorBox(const QString &text);   // "Error!"
void ShowHintBox(const QString &text);    // "Hint!"
void ShowNoticeBox(const QString &text);  // "Notice!"
Message ErrorBoxMessage(const QString &text);
Message HintBoxMessage(const QString &text);

// A failure read from the database: "Error" with the error icon.
void ShowFailureBox(const QString &text);
Message FailureBoxMessage(const QString &text);

// A yes/no question; `defaultYes` chooses the button that Enter presses.
bool AskYesNo(const QString &title, const QString &text, bool defaultYes = false);
bool AskYesNo(MessagePresenter &to, const QString &title, const QString &text, bool defaultYes = false);

} // namespace tvx::frame
