#pragma once

#include <QObject>
#include <QPoint>

namespace tvx::keyboard {

// Moves the top-level window of the widgets it watches while the pointer drags them: by the
// window manager when there is one, else by following the pointer. A drag is no click, so a
// dragged button does not fire.
class WindowDragger : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void watch(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint m_pressAt;
    QPoint m_windowAt;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_followPointer = false;
};

} // namespace tvx::keyboard
