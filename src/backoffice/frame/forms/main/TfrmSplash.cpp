/*
 * Builds a fixed-size, frameless start-up dialog: a picture above a strip with a message, a time
 * label and a busy indicator. The constructor lays everything out and starts a one-second clock.
 * Showing the dialog sets the opening message and picks the picture, and after that the caller
 * changes the message and starts or stops the indicator.
 */
#include "backoffice/frame/forms/main/TfrmSplash.h"

#include "backoffice/frame/forms/main/BusyIndicator.h"
#include "backoffice/frame/forms/main/TfrmLogoImage.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace tvx::frame {

TfrmSplash::TfrmSplash(QWidget *parent)
    : TfrmRootDialog(parent), m_image(new QLabel(this)), m_lblMsg(new QLabel(this)), m_lblTime(new QLabel(this)),
      m_animate(new BusyIndicator(this)), m_clock(new QTimer(this))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(440, 309);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setScaledContents(true);
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    m_lblTime->setObjectName(QStringLiteral("lblTime"));
    m_lblTime->hide();
    m_animate->setObjectName(QStringLiteral("Animate1"));

    auto *strip = new QHBoxLayout;
    strip->setContentsMargins(8, 4, 8, 4);
    strip->addWidget(m_lblMsg, 1);
    strip->addWidget(m_lblTime);
    strip->addWidget(m_animate);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_image, 1);
    layout->addLayout(strip);

    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, [this] {
        m_lblTime->setText(QStringLiteral("Current Date: ") + QDateTime::currentDateTime().toString(Qt::ISODate));
    });
    m_clock->start();
}

void TfrmSplash::startAnimation() { m_animate->start(); }
void TfrmSplash::stopAnimation() { m_animate->stop(); }

void TfrmSplash::showMessage(const QString &text)
{
    m_lblMsg->setText(text);
    // The update that setText() queues waits for the event loop; repaint() draws before this call
    // returns.
    repaint();
}

void TfrmSplash::showEvent(QShowEvent *event)
{
    TfrmRootDialog::showEvent(event);
    // Every showing resets the strip, so a text set with showMessage() before show() is lost; call
    // it afterwards.
    m_lblMsg->setText(QStringLiteral("Conecting to the server,please wait for a moment............."));
    // The label's laid-out size is passed on here, which the constructor could not yet know. With
    // another software name no picture is set.
    if (context().SoftwareName.contains(QLatin1String("Zorv")))
        m_image->setPixmap(frmLogoImage().imgZorv_Welcome(m_image->size()));
}

} // namespace tvx::frame
