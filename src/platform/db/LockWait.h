#pragma once

#include "platform/db/Result.h"

#include <QSqlDatabase>

#include <chrono>

namespace tvx::db {

// Told when a statement of this program waits for another program's write lock on an SQLite
// book, so that a window can show the wait; the db layer itself shows nothing. Calls come from
// the thread that waits.
class LockWaitNotice {
public:
    virtual ~LockWaitNotice() = default;
    // Called again and again while the wait lasts, once it has lasted a moment. True waits on
    // past the connection's busy timeout; false lets the wait give up at that timeout (the
    // statement then fails as locked).
    virtual bool keepWaiting(std::chrono::milliseconds waited) = 0;
    // Called once after keepWaiting, when the statement got the lock or gave up.
    virtual void waitEnded() = 0;
};

// The program's notice, or nullptr for none: a wait then gives up after the connection's busy
// timeout. The notice must outlive every connection while it is set.
void setLockWaitNotice(LockWaitNotice *notice);

// Used by Connection: makes an open SQLite connection wait for locks as described above.
Status installLockWait(const QSqlDatabase &db, int busyTimeoutMs);
// Used by Connection after each statement: ends a wait the notice was told of.
void endLockWait();

} // namespace tvx::db
