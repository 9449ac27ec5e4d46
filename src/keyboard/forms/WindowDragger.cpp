/*
 * Tells a click from a drag on the watched widgets and moves their window in the second case. A
 * left press records where the pointer and window were, movement past the platform's drag distance
 * starts the drag, and the release ends it. One set of fields serves all watched widgets, as one
 * press is followed at a time.
 */
#include "keyboard/forms/WindowDragger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace tvx::keyboard {

void WindowDragger::watch(QWidget *widget) { widget->installEventFilter(this); }

bool WindowDragger::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = static_cast<QWidget *>(watched);
    QWidget *window = widget->window();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_dragging = false;
            // All flags start afresh, because a window manager that took over the last drag may
            // have kept its release.
            m_followPointer = false;
            m_pressAt = mouse->globalPosition().toPoint();
            m_windowAt = window->pos();
        }
        // The press is passed on, so a button still reacts normally if no drag follows.
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed)
            return false;
        const QPoint moved = mouse->globalPosition().toPoint() - m_pressAt;
        // With a drag distance of 10, a move of 3 across and 4 down counts 7 and stays part of a
        // click.
        if (!m_dragging && moved.manhattanLength() < QApplication::startDragDistance())
            return false;
        if (!m_dragging) {
            m_dragging = true;
            m_followPointer = !(window->windowHandle() && window->windowHandle()->startSystemMove());
            if (auto *button = qobject_cast<QAbstractButton *>(widget))
                button->setDown(false);
        }
        // Measured from the press, not the last move, so rounding can't add up: window 100,50 and
        // a move of 30,20 give 130,70.
        if (m_followPointer)
            window->move(m_windowAt + moved);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool dragged = m_dragging;
        m_pressed = false;
        m_dragging = false;
        if (dragged) {
            if (auto *button = qobject_cast<QAbstractButton *>(widget))
                button->setDown(false);
        }
        // Swallowing the release after a drag keeps the button from emitting clicked.
        return dragged;
    }
    default:
        return false;
    }
}

} // namespace tvx::keyboard
