#include "backoffice/frame/forms/desk/BookLockNotice.h"

#include "backoffice/frame/forms/desk/TfrmMsg.h"

#include <QApplication>
#include <QThread>

namespace tvx::frame {

namespace {

// Long enough for the longest import of another workstation; a book held longer is stuck.
constexpr std::chrono::minutes longestWait{10};

bool onWindowThread() { return QThread::currentThread() == qApp->thread(); }

} // namespace

BookLockNotice::BookLockNotice(QWidget *owner) : m_owner(owner) { db::setLockWaitNotice(this); }

BookLockNotice::~BookLockNotice() { db::setLockWaitNotice(nullptr); }

bool BookLockNotice::keepWaiting(std::chrono::milliseconds waited)
{
    if (!onWindowThread())
        return false;
    if (!m_notice) {
        m_notice = std::make_unique<TfrmMsg>(m_owner);
        m_notice->show();
        m_notice->setMessage(QStringLiteral("Another workstation is writing to the account book, please wait..."));
    }
    // The wait keeps the event loop from running; the notice still paints and turns.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return waited < longestWait;
}

void BookLockNotice::waitEnded()
{
    if (onWindowThread())
        m_notice.reset();
}

} // namespace tvx::frame
