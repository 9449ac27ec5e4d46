#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace tvx {

// Tells whether a widget (a grid's viewport, say) has painted since it was watched: the
// benchmarks of windows run the event loop until their rows are on screen, without a fixed wait.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *widget) : m_widget(widget) { m_widget->installEventFilter(this); }
    ~FirstPaint() override { m_widget->removeEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QWidget *m_widget;
    bool m_painted = false;
};

} // namespace tvx
