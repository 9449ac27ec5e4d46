#pragma once

#include "platform/db/LockWait.h"

#include <memory>

class QWidget;

namespace tvx::frame {

class TfrmMsg;

// Shows the busy notice while this program waits for another workstation to finish writing
// the book, so that a long write elsewhere makes this one wait rather than fail. It is the
// program's db::LockWaitNotice for as long as it lives. Waits of other threads are not shown
// and give up after the connection's busy timeout.
class BookLockNotice : public db::LockWaitNotice {
public:
    explicit BookLockNotice(QWidget *owner = nullptr);
    ~BookLockNotice() override;
    BookLockNotice(const BookLockNotice &) = delete;
    BookLockNotice &operator=(const BookLockNotice &) = delete;

    bool keepWaiting(std::chrono::milliseconds waited) override;
    void waitEnded() override;

    // The notice while it is shown, else nullptr.
    TfrmMsg *notice() const { return m_notice.get(); }

private:
    QWidget *m_owner;
    std::unique_ptr<TfrmMsg> m_notice;
};

} // namespace tvx::frame
