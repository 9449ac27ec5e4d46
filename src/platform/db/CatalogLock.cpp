/*
 * Shares account books between programs with flock() on a lock file, and between the holders
 * inside one process with a counted registry. holdShared() and takeExclusive() look for the book's
 * entry first and open the lock file when there is none; release() undoes one hold and closes the
 * descriptor with the last. The mutex guards registry and flock() calls together, so counts and
 * real lock agree. A CatalogLock object is the token for one hold and gives it back when
 * destroyed.
 */
#include "platform/db/CatalogLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tvx::db {

namespace {

// flock() locks belong to an open file description, so two descriptors of one process
// would block each other; the process therefore keeps one per lock file and counts holds.
struct Entry {
    // The system lock follows these two fields: exclusive while `exclusive` is set, otherwise
    // shared while `shared` is above 0. An entry with neither is erased.
    int fd = -1;
    int shared = 0;
    bool exclusive = false;
};

std::mutex &registryMutex()
{
    static std::mutex m;
    return m;
}

std::map<QString, Entry> &registry()
{
    static std::map<QString, Entry> entries;
    return entries;
}

// For messages: "/data/shop.db.lock" gives "shop".
QString bookOf(const QString &lockFile)
{
    return QFileInfo(lockFile).fileName().section(QLatin1Char('.'), 0, 0);
}

Result<int> openLockFile(const QString &lockFile)
{
    // Not inherited by child programs, which must not keep a book held after we let go.
    const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return Result<int>::failure(QStringLiteral("The lock file %1 cannot be opened: %2")
                                        .arg(lockFile, QString::fromLocal8Bit(std::strerror(errno))));
    return fd;
}

QString heldByAnother(const QString &lockFile)
{
    return QStringLiteral("Another program holds the account book %1. Close the book there and try again.")
        .arg(bookOf(lockFile));
}

} // namespace

QString CatalogLock::lockFileOf(const QString &catalogFile)
{
    // The absolute path is also the registry key, so a relative and a full name of one book meet
    // in the same entry.
    return QFileInfo(catalogFile).absoluteFilePath() + QStringLiteral(".lock");
}

Result<CatalogLock> CatalogLock::holdShared(const QString &catalogFile, int waitMs)
{
    const QString key = lockFileOf(catalogFile);
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        {
            const std::lock_guard guard(registryMutex());
            auto &entries = registry();
            // This process already has the lock, be it shared or exclusive, so the new hold is
            // just counted and does not wait.
            if (auto it = entries.find(key); it != entries.end()) {
                ++it->second.shared;
                return CatalogLock(key, false);
            }
            auto fd = openLockFile(key);
            if (!fd)
                return Result<CatalogLock>::failure(fd.error());
            if (::flock(*fd, LOCK_SH | LOCK_NB) == 0) {
                entries[key] = Entry{*fd, 1, false};
                return CatalogLock(key, false);
            }
            // Saved first, because close() may overwrite errno.
            const int error = errno;
            ::close(*fd);
            if (error != EWOULDBLOCK)
                return Result<CatalogLock>::failure(QStringLiteral("The account book %1 cannot be locked: %2")
                                                        .arg(bookOf(key), QString::fromLocal8Bit(std::strerror(error))));
        }
        // Tested after an attempt, so a wait of 0 still tries once.
        if (deadline.hasExpired())
            return Result<CatalogLock>::failure(
                QStringLiteral("Another program is restoring or removing the account book %1. Try again later.")
                    .arg(bookOf(key)));
        // The guard's block has ended, so other threads can take or release locks during the
        // pause.
        QThread::msleep(50);
    }
}

Result<CatalogLock> CatalogLock::takeExclusive(const QString &catalogFile)
{
    const QString key = lockFileOf(catalogFile);
    const std::lock_guard guard(registryMutex());
    auto &entries = registry();
    if (auto it = entries.find(key); it != entries.end()) {
        Entry &e = it->second;
        if (e.exclusive)
            return Result<CatalogLock>::failure(
                QStringLiteral("The account book %1 is already being restored or removed.").arg(bookOf(key)));
        // Converts the lock on the descriptor in hand. Shared holds of this process do not prevent
        // it; a shared lock of another program does.
        if (::flock(e.fd, LOCK_EX | LOCK_NB) == 0) {
            e.exclusive = true;
            return CatalogLock(key, true);
        }
        // A refused conversion has dropped our shared lock; others only share, so it comes back at once.
        ::flock(e.fd, LOCK_SH);
        return Result<CatalogLock>::failure(heldByAnother(key));
    }
    auto fd = openLockFile(key);
    if (!fd)
        return Result<CatalogLock>::failure(fd.error());
    if (::flock(*fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(*fd);
        return Result<CatalogLock>::failure(heldByAnother(key));
    }
    // Zero shared holds: the entry lives by the exclusive one alone.
    entries[key] = Entry{*fd, 0, true};
    return CatalogLock(key, true);
}

// Gives back one hold; on an object that holds nothing it does nothing, so calling it twice is
// harmless. With one shared and one exclusive hold in the process, releasing the exclusive one
// turns the lock back to shared, and releasing the shared one then closes the file. The lock file
// itself stays on disk: if it were deleted, two programs could lock different files of the same
// name.
void CatalogLock::release()
{
    if (!isHeld())
        return;
    const std::lock_guard guard(registryMutex());
    auto &entries = registry();
    if (auto it = entries.find(m_lockFile); it != entries.end()) {
        Entry &e = it->second;
        if (m_exclusive) {
            e.exclusive = false;
            if (e.shared > 0)
                ::flock(e.fd, LOCK_SH);
        } else {
            --e.shared;
        }
        if (e.shared == 0 && !e.exclusive) {
            ::close(e.fd);
            entries.erase(it);
        }
    }
    m_lockFile.clear();
    m_exclusive = false;
}

CatalogLock::~CatalogLock() { release(); }

// The source is left empty, so its destructor does not give the hold back a second time.
CatalogLock::CatalogLock(CatalogLock &&other) noexcept
    : m_lockFile(std::exchange(other.m_lockFile, QString())), m_exclusive(std::exchange(other.m_exclusive, false))
{
}

CatalogLock &CatalogLock::operator=(CatalogLock &&other) noexcept
{
    // On self-assignment release() would drop the very hold that is to be kept.
    if (this != &other) {
        release();
        m_lockFile = std::exchange(other.m_lockFile, QString());
        m_exclusive = std::exchange(other.m_exclusive, false);
    }
    return *this;
}

} // namespace tvx::db
