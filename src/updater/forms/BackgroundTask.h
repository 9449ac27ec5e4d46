#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <functional>
#include <memory>

namespace tvx::updater {

// Runs network and file work off the window's thread and hands its result back on the
// thread of `receiver`, so the window stays responsive. The owner waits for the thread in
// its destructor (wait()).
template <typename T>
class BackgroundTask {
public:
    void start(QObject *receiver, std::function<T()> work, std::function<void(const T &)> done)
    {
        wait();
        QPointer<QObject> guard(receiver);
        m_thread.reset(QThread::create([guard, work = std::move(work), done = std::move(done)] {
            auto result = std::make_shared<T>(work());
            if (guard)
                QMetaObject::invokeMethod(guard.data(), [guard, result, done] {
                    if (guard)
                        done(*result);
                }, Qt::QueuedConnection);
        }));
        m_thread->start();
    }
    bool running() const { return m_thread && m_thread->isRunning(); }
    void wait()
    {
        if (m_thread)
            m_thread->wait();
    }
    ~BackgroundTask() { wait(); }

private:
    std::unique_ptr<QThread> m_thread;
};

} // namespace tvx::updater
