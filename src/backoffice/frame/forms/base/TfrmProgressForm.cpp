/*
 * Runs a progress bar from two sources, a timer that adds one per tick and ProgressStep for real
 * milestones. Showing the window applies the configured maximum and period and starts the timer;
 * done stops it.
 */
#include "backoffice/frame/forms/base/TfrmProgressForm.h"

#include <QProgressBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tvx::frame {

TfrmProgressForm::TfrmProgressForm(QWidget *owner)
    : TfrmRootDialog(owner), m_bar(new QProgressBar(this)), m_timer(new QTimer(this))
{
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(404, 50);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    m_bar->setRange(0, 100);
    m_bar->setValue(10);
    m_bar->setTextVisible(false);
    // With the defaults the bar goes from 10 to 100 in 90 ticks of 100 ms, about nine seconds, and
    // then waits at the end.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_bar->value() < m_bar->maximum())
            m_bar->setValue(m_bar->value() + 1);
    });
}

int TfrmProgressForm::position() const { return m_bar->value(); }

void TfrmProgressForm::LoadUserRights() {}

void TfrmProgressForm::ProgressStep(int steps)
{
    m_bar->setValue(std::clamp(m_bar->value() + steps, m_bar->minimum(), m_bar->maximum()));
}

void TfrmProgressForm::showEvent(QShowEvent *event)
{
    TfrmRootDialog::showEvent(event);
    // A spontaneous show comes from the window system, so position, maximum and timer stay as they
    // are.
    if (event->spontaneous())
        return;
    if (QWidget *owner = parentWidget()) {
        const QRect frame = owner->window()->frameGeometry();
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
    m_bar->setMaximum(m_progressMax > 0 ? m_progressMax : 100);
    m_timer->start(m_timerIntervel > 0 ? m_timerIntervel : 100);
}

void TfrmProgressForm::done(int result)
{
    m_timer->stop();
    TfrmRootDialog::done(result);
}

} // namespace tvx::frame
