/*
 * Keeps one process-wide list of timers so that they can be stopped together and only those that
 * were running started again. The QPointer entries turn null when a timer is deleted and are
 * removed before use.
 */
#include "backoffice/frame/routines/books/BookTimers.h"

#include <QList>
#include <QPointer>
#include <QTimer>

namespace tvx::frame {

namespace {

struct Timers {
    QList<QPointer<QTimer>> all;
    QList<QPointer<QTimer>> paused;
};

Timers &timers()
{
    static Timers t;
    return t;
}

void dropDeleted(QList<QPointer<QTimer>> &list)
{
    list.removeIf([](const QPointer<QTimer> &t) { return t.isNull(); });
}

} // namespace

void AddBookTimer(QTimer *timer)
{
    Timers &t = timers();
    dropDeleted(t.all);
    if (!t.all.contains(timer))
        t.all << timer;
}

void PauseBookTimers()
{
    Timers &t = timers();
    dropDeleted(t.all);
    for (const QPointer<QTimer> &timer : std::as_const(t.all)) {
        // Idle timers are not noted, so resuming leaves them idle; a second pause keeps the first
        // one's list.
        if (timer->isActive() && !t.paused.contains(timer)) {
            timer->stop();
            t.paused << timer;
        }
    }
}

void ResumeBookTimers()
{
    Timers &t = timers();
    dropDeleted(t.paused);
    for (const QPointer<QTimer> &timer : std::as_const(t.paused))
        timer->start();
    t.paused.clear();
}

} // namespace tvx::frame
