#include "platform/db/LockWait.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>

namespace tvx::db {

namespace {

// A quick wait for another writer's short transaction is not worth a notice.
constexpr std::chrono::milliseconds noticeAfter{300};

std::atomic<LockWaitNotice *> programNotice{nullptr};

// A thread waits for one lock at a time, whichever of its connections waits.
struct Wait {
    QElapsedTimer since;
    LockWaitNotice *told = nullptr;
    // Statements the notice runs while it is asked (through the events it lets through)
    // do not end the wait they are part of.
    bool asking = false;
};
thread_local Wait currentWait;

int sleepMs(int count)
{
    static constexpr int delays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50};
    return count < int(std::size(delays)) ? delays[count] : 50;
}

int onBusy(void *timeoutMs, int count)
{
    Wait &wait = currentWait;
    if (count == 0)
        wait.since.start();
    const std::chrono::milliseconds waited{wait.since.elapsed()};
    bool goOn = waited.count() < reinterpret_cast<intptr_t>(timeoutMs);
    if (waited >= noticeAfter) {
        if (!wait.told)
            wait.told = programNotice.load();
        if (wait.told) {
            wait.asking = true;
            if (wait.told->keepWaiting(waited))
                goOn = true;
            wait.asking = false;
        }
    }
    if (goOn)
        sqlite3_sleep(sleepMs(count));
    return goOn ? 1 : 0;
}

} // namespace

void setLockWaitNotice(LockWaitNotice *notice) { programNotice.store(notice); }

Status installLockWait(const QSqlDatabase &db, int busyTimeoutMs)
{
    const QVariant handle = db.driver()->handle();
    sqlite3 *raw = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                       ? *static_cast<sqlite3 *const *>(handle.constData())
                       : nullptr;
    if (!raw || sqlite3_busy_handler(raw, onBusy, reinterpret_cast<void *>(intptr_t(busyTimeoutMs))) != SQLITE_OK)
        return Status::failure(QStringLiteral("The SQLite driver gives no handle to wait for locks with."));
    return {};
}

void endLockWait()
{
    Wait &wait = currentWait;
    if (wait.told && !wait.asking)
        std::exchange(wait.told, nullptr)->waitEnded();
}

} // namespace tvx::db
