/*
 * Puts itself in place of the current message presenter for its own lifetime, keeps a copy of each
 * message and answers at once, so code that asks a question runs on without a window. Each
 * recorder puts back the presenter it found, so nested recorders have to go in reverse order of
 * their making.
 */
#pragma once

#include "shared/routines/MessageBoxes.h"

#include <QList>
#include <QStringList>

namespace tvx::test {

// Records the messages window-free code shows and answers questions with a set answer.
class MessageRecorder : public frame::MessagePresenter {
public:
    MessageRecorder() { m_previous = frame::messagePresenter(); frame::setMessagePresenter(this); }
    ~MessageRecorder() override { frame::setMessagePresenter(m_previous); }

    frame::MessageAnswer show(const frame::Message &message) override
    {
        messages.append(message);
        // A message with only an Ok button has one possible answer; `answer` applies to those that
        // offer a choice.
        return message.buttons == frame::MessageButtons::Ok ? frame::MessageAnswer::Ok : answer;
    }
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    QString lastTitle() const { return messages.isEmpty() ? QString() : messages.last().title; }
    QStringList texts() const
    {
        QStringList shown;
        for (const frame::Message &m : messages)
            shown << m.text;
        return shown;
    }

    QList<frame::Message> messages;
    frame::MessageAnswer answer = frame::MessageAnswer::Yes;

private:
    frame::MessagePresenter *m_previous = nullptr;
};

} // namespace tvx::test
