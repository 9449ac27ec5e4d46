/*
 * Puts up a text box and draws it at once, without waiting for the caller to return to the event
 * loop.
 */
#include "pos/forms/startup/TfrmSplash.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace tvx::pos {

TfrmSplash::TfrmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lblSplash"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setMargin(30);
    (new QVBoxLayout(this))->addWidget(m_text);
}

void TfrmSplash::showText(const QString &text)
{
    m_text->setText(text);
    adjustSize();
    show();
    raise();
    m_text->repaint();
    // Handles the pending window events; clicks and keys stay queued until later.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tvx::pos
