#include "support/ModalDriver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace tvx::test {

namespace {

// The Qt Test function and data row running now; empty outside Qt Test.
QByteArray currentTest()
{
    return QByteArray(QTest::currentTestFunction()) + '/' + QByteArray(QTest::currentDataTag());
}

// Set on a window while a watch acts on it, so that a watch started inside `act` waits for
// the next window.
constexpr char DrivenProperty[] = "tvxTestDriven";

void close(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
}

} // namespace

ModalRun watchModal(const QMetaObject &type, std::function<void(QWidget *)> act, std::chrono::milliseconds limit)
{
    auto state = std::make_shared<ModalRun::State>();
    auto *poll = new QTimer(qApp);
    poll->setInterval(5);
    const QDeadlineTimer deadline(limit);
    const QByteArray test = currentTest();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, state, deadline, test, type = &type, act = std::move(act), limit] {
        const auto stop = [poll] {
            poll->stop();
            poll->deleteLater();
        };
        if (currentTest() != test)
            return stop();
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !type->cast(modal) || modal->property(DrivenProperty).toBool()) {
            if (deadline.hasExpired()) {
                qWarning("no modal %s came up within %lld ms", type->className(), static_cast<long long>(limit.count()));
                stop();
            }
            return;
        }
        stop();
        QPointer<QWidget> window = modal;
        window->setProperty(DrivenProperty, true);
        // A modal dialog opened from inside a key or mouse event can come up behind its
        // parent; and offscreen, waiting for an active window only waits for it to be shown.
        window->activateWindow();
        if (!QTest::qWaitFor([&window] { return !window || window->isActiveWindow(); }, int(limit.count())))
            qWarning("The %s did not become the active window; keys may not reach it.", type->className());
        if (!window)
            return;
        state->ran = true;
        act(window);
        if (!window)
            return;
        window->setProperty(DrivenProperty, false);
        if (window->isVisible())
            close(window);
    });
    poll->start();
    return ModalRun(state);
}

} // namespace tvx::test
