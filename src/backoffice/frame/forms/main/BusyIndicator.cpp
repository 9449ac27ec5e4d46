/*
 * Draws a wheel of fading spokes that a timer turns one step at a time. The timer is also the
 * running state: paintEvent asks it whether to draw the fading trail or an even, faint wheel.
 */
#include "backoffice/frame/forms/main/BusyIndicator.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace tvx::frame {

namespace {
constexpr int Spokes = 8;
}

BusyIndicator::BusyIndicator(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setFixedSize(sizeHint());
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Eight steps of 100 ms make one turn in 0.8 seconds.
        m_step = (m_step + 1) % Spokes;
        update();
    });
}

void BusyIndicator::start() { m_timer->start(); }
void BusyIndicator::stop() { m_timer->stop(); }
bool BusyIndicator::isRunning() const { return m_timer->isActive(); }

void BusyIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    const qreal radius = qMin(width(), height()) / 2.0;
    for (int i = 0; i < Spokes; ++i) {
        // the spoke of the current step is darkest, the ones behind it fade
        const int age = (m_step - i + Spokes) % Spokes;
        // With m_step 2, spoke 2 has age 0 and alpha 1.0, spoke 1 age 1 and alpha 0.875, and spoke
        // 3 age (2 - 3 + 8) % 8 = 7 and alpha 0.125. Adding Spokes keeps the remainder from going
        // negative.
        QColor c = palette().color(QPalette::WindowText);
        c.setAlphaF(isRunning() ? 1.0 - age / double(Spokes) : 0.3);
        p.setPen(QPen(c, radius / 4, Qt::SolidLine, Qt::RoundCap));
        const qreal angle = 2 * M_PI * i / Spokes;
        p.drawLine(QPointF(std::cos(angle), std::sin(angle)) * radius * 0.45,
                   QPointF(std::cos(angle), std::sin(angle)) * radius * 0.9);
    }
}

} // namespace tvx::frame
