/*
 * Fills a small window with one message and slides it up from below the desktop area. popUp places
 * it just out of view, works out where it has to stop and starts the timer; each tick then calls
 * rise until that height is reached. Call setMessage before popUp, or the notice rises empty.
 */
#include "backoffice/frame/forms/desk/TfrmOARec.h"

#include "backoffice/frame/routines/desk/OfficeMessages.h"

#include <QGridLayout>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>

namespace tvx::frame {

namespace {
constexpr int ClientWidth = 299;
constexpr int ClientHeight = 243;
constexpr int RightMargin = 310;
}

TfrmOARec::TfrmOARec(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_sender(new QLabel(this)), m_sendTime(new QLabel(this)), m_subject(new QLabel(this)),
      m_text(new QTextEdit(this)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmOARec"));
    setWindowTitle(QStringLiteral("OA Msg"));
    // The window deletes itself on closing, so it must be created with new and not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    m_sender->setObjectName(QStringLiteral("SendOperator"));
    m_sendTime->setObjectName(QStringLiteral("lblSendTime"));
    m_subject->setObjectName(QStringLiteral("lblSubject"));
    m_subject->setWordWrap(true);
    m_text->setObjectName(QStringLiteral("ReceiveMsg"));
    m_text->setReadOnly(true);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(StepMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &TfrmOARec::rise);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("From："), this), 0, 0);
    layout->addWidget(m_sender, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Send Time："), this), 1, 0);
    layout->addWidget(m_sendTime, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Msg them："), this), 2, 0);
    layout->addWidget(m_subject, 2, 1);
    layout->addWidget(m_text, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    setFixedSize(ClientWidth, ClientHeight);
}

void TfrmOARec::setMessage(const OfficeMessage &message)
{
    m_sender->setText(message.senderName);
    m_sendTime->setText(message.sendTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    m_text->setPlainText(message.text);
    m_subject->setText(message.subject);
}

void TfrmOARec::popUp(const QRect &desktop)
{
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. A desktop of 1920 by
    // 1040 at the origin gives x = 1610 and y = 1040.
    move(desktop.right() + 1 - RightMargin, desktop.bottom() + 1);
    show();
    // Read after show(), because the height of the title bar and frame is not known before.
    const int frameHeight = frameGeometry().height();
    m_restTop = desktop.bottom() + 1 - frameHeight;
    m_timer->start();
}

// With a rest top of 770 the top edge goes 1040, 980, 920, 860, 800, 740; the next tick stops the
// timer.
void TfrmOARec::rise()
{
    if (pos().y() > m_restTop)
        move(pos().x(), pos().y() - Step);
    else
        m_timer->stop();
}

} // namespace tvx::frame
