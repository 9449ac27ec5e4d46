/*
 * Centres a small notice window when it is shown, starts its wheel and repaints each new text
 * without waiting for the event loop.
 */
#include "backoffice/frame/forms/desk/TfrmMsg.h"

#include "backoffice/frame/forms/main/BusyIndicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>

namespace tvx::frame {

TfrmMsg::TfrmMsg(QWidget *parent)
    : TfrmRootSui(parent), m_label(new QLabel(QStringLiteral("系统正在处理中。。。。"), this)),
      m_animate(new BusyIndicator(this))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    m_label->setObjectName(QStringLiteral("lblMSG"));
    m_animate->setObjectName(QStringLiteral("Animate1"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_animate);
    layout->addWidget(m_label, 1);
    setFixedSize(432, 56);
}

void TfrmMsg::LoadUserRights() {}

void TfrmMsg::setMessage(const QString &text)
{
    m_label->setText(text);
    // update() would only queue the painting until the event loop runs again.
    repaint();
}

void TfrmMsg::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, such as on restoring, and must not move
    // the window again.
    if (!event->spontaneous() && screen())
        move(screen()->availableGeometry().center() - rect().center());
    TfrmRootSui::showEvent(event);
    m_animate->start();
}

} // namespace tvx::frame
