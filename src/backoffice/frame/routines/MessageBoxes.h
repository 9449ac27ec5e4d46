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
// tests install a recorder. Without one, messages go nowhere and questions get their
// default answer, so window-free code never blocks.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual MessageAnswer show(const Message &message) = 0;
};

void setMessagePresenter(MessagePresenter *presenter);
MessagePresenter *messagePresenter();

MessageAnswer ShowMessage(const Message &message);

// The three standard boxes: OK button and the information icon.
void ShowErrorBox(const QString &text);   // "Error!"
void ShowHintBox(const QString &text);    // "Hint!"
void ShowNoticeBox(const QString &text);  // "Notice!"

// A failure read from the database: "Error" with the error icon.
void ShowFailureBox(const QString &text);

// A yes/no question; `defaultYes` chooses the button that Enter presses.
bool AskYesNo(const QString &title, const QString &text, bool defaultYes = false);

} // namespace tvx::frame
