/*
 * Shows a small frameless message window while a long step holds the UI thread, painting directly
 * because queued paint events would wait for that step.
 */
#include "backoffice/frame/forms/admin/TfrmShowMessage.h"

#include "backoffice/frame/forms/main/BusyIndicator.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace tvx::frame {

TfrmShowMessage::TfrmShowMessage(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_lblMsg(new QLabel(this)),
      m_animate(new BusyIndicator(this))
{
    setObjectName(QStringLiteral("frmShowMessage"));
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    m_animate->setObjectName(QStringLiteral("Animate1"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_animate);
    layout->addWidget(m_lblMsg, 1);
    setMinimumWidth(360);
}

void TfrmShowMessage::startAnimation() { m_animate->start(); }

void TfrmShowMessage::showMessage(const QString &text)
{
    m_lblMsg->setText(text);
    // A longer text needs a wider window, so the size is fitted before painting.
    adjustSize();
    repaint();
}

void TfrmShowMessage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Subtracting half the window from the screen's centre gives the top left corner: with a free
    // area of 1920 x 1040 at the origin and a window of 360 x 60, (959, 519) minus (179, 29) is
    // (780, 490).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmShowMessage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        repaint();
}

} // namespace tvx::frame
