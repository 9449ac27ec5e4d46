#pragma once

#include <QDialog>
#include <QRect>

class QLabel;
class QTextEdit;
class QTimer;

namespace tvx::frame {

struct OfficeMessage;

// The notice of one internal message at its receiver: it pops up at the bottom edge of the
// desktop and slides up until the whole notice is in view. Always on top, not modal;
// closing it frees it.
class TfrmOARec : public QDialog {
    Q_OBJECT

public:
    static constexpr int Step = 60;            // pixels per step
    static constexpr int StepMilliseconds = 150;

    explicit TfrmOARec(QWidget *owner = nullptr);

    void setMessage(const OfficeMessage &message);
    // Puts the notice with its top edge on the bottom edge of `desktop`, 310 pixels left of
    // its right edge, and shows it; it then rises step by step.
    void popUp(const QRect &desktop);
    // The top edge from which the whole notice is in view; the rise stops at the first step
    // that reaches it.
    int restTop() const { return m_restTop; }

    QLabel *SendOperator() const { return m_sender; }
    QLabel *lblSendTime() const { return m_sendTime; }
    QLabel *lblSubject() const { return m_subject; }
    QTextEdit *ReceiveMsg() const { return m_text; }
    QTimer *Timer1() const { return m_timer; }

private:
    void rise();

    QLabel *m_sender;
    QLabel *m_sendTime;
    QLabel *m_subject;
    QTextEdit *m_text;
    QTimer *m_timer;
    int m_restTop = 0;
};

} // namespace tvx::frame
