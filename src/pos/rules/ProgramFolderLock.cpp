/*
 * Claims a program folder through a lock file inside it and hands the held lock to the caller as
 * an owning pointer.
 */
#include "pos/rules/ProgramFolderLock.h"

#include <QDir>

namespace tvx::pos {

Result<std::unique_ptr<ProgramFolderLock>> ProgramFolderLock::take(const QString &folder)
{
    using Taken = Result<std::unique_ptr<ProgramFolderLock>>;
    std::unique_ptr<ProgramFolderLock> lock(new ProgramFolderLock(QDir(folder).filePath(QStringLiteral("tovexpos.lock"))));
    // A lock is never stale while its program runs.
    lock->m_lock.setStaleLockTime(0);
    // A timeout of zero makes the attempt return at once instead of waiting for the holder.
    if (lock->m_lock.tryLock(0))
        return Taken(std::move(lock));
    // Filled from the lock file; if its details cannot be read, the general message below is
    // given.
    qint64 pid = 0;
    QString host, application;
    if (lock->m_lock.error() == QLockFile::LockFailedError && lock->m_lock.getLockInfo(&pid, &host, &application))
        return Taken::failure(QStringLiteral("The point of sale is already running from %1 (process %2).").arg(folder).arg(pid));
    return Taken::failure(QStringLiteral("Cannot take the lock file of %1.").arg(folder));
}

} // namespace tvx::pos
