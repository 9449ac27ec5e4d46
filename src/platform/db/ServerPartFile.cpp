/*
 * Writes files through a locked, hidden part file that takes the target's name only once its
 * content is on disk. A PartFile comes from beside(), is filled by copyFrom() or by another writer
 * through path(), and ends in replace() or install(); if neither succeeds, the destructor deletes
 * it. The flock held on the descriptor is what tells a live part file from a left-over, so it must
 * last until the file has its final name or is gone. Sweeps take the same lock before they delete
 * a part file.
 */
#include "platform/db/ServerPartFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvx::db {

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QByteArray native(const QString &path) { return QFile::encodeName(path); }

const QLatin1String partMark(".part-");

// SQLite writes these beside a database file that is being written.
const char *const companionSuffixes[] = {"-journal", "-wal", "-shm"};

// For "book.db" this gives ".book.db.part-", to which beside() adds a 12-character tag. The
// leading dot hides the file.
QString partPrefix(const QString &fileName) { return QLatin1Char('.') + fileName + partMark; }

bool isCompanion(const QString &name)
{
    for (const char *suffix : companionSuffixes)
        if (name.endsWith(QLatin1String(suffix)))
            return true;
    return false;
}

// ".book.db.part-12ab-wal" gives ".book.db.part-12ab"; a name without a companion suffix comes
// back unchanged.
QString mainOfCompanion(const QString &name)
{
    for (const char *suffix : companionSuffixes)
        if (name.endsWith(QLatin1String(suffix)))
            return name.chopped(qsizetype(std::strlen(suffix)));
    return name;
}

// Compares device and inode, since a path may have been removed, renamed or given to another file
// after the descriptor was opened. A failing stat counts as a different file.
bool sameFile(int fd, const QString &path)
{
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(native(path).constData(), &named) == 0 && held.st_dev == named.st_dev
           && held.st_ino == named.st_ino;
}

// A part file nobody holds was left by a program that ended before it reached its target.
Status removeIfStale(const QString &path)
{
    // A symbolic link is refused rather than followed. A file already gone counts as success, as
    // another sweep may have been quicker.
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT ? Status() : Status::failure(QStringLiteral("The file %1 cannot be read: %2").arg(path, systemError(errno)));
    Status st;
    // LOCK_NB makes a part file that is still being written a silent skip instead of a wait. Once
    // locked, the name is compared again, because its writer may have finished and moved it
    // between the open and the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path) && ::unlink(native(path).constData()) != 0 && errno != ENOENT)
        st = Status::failure(QStringLiteral("The left-over file %1 cannot be removed: %2").arg(path, systemError(errno)));
    ::close(fd);
    return st;
}

// Part files (those whose name starts with `prefix`) first, then the companions whose part
// file is gone.
Status removeStale(const QString &folder, const QString &prefix)
{
    const QDir dir(folder);
    // Part files start with a dot, so without QDir::Hidden the list would miss them.
    const QStringList names = dir.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        if (name.contains(partMark) && !isCompanion(name))
            if (auto st = removeIfStale(dir.filePath(name)); !st)
                return st;
    // Companions carry no lock of their own; the part file stands for them. Running after the
    // first loop, this also catches companions whose part file was removed a moment ago, and it
    // keeps those whose part file is still in use.
    for (const QString &name : names)
        if (name.contains(partMark) && isCompanion(name) && !QFileInfo::exists(dir.filePath(mainOfCompanion(name))))
            if (!QFile::remove(dir.filePath(name)) && QFileInfo::exists(dir.filePath(name)))
                return Status::failure(QStringLiteral("The left-over file %1 cannot be removed.").arg(dir.filePath(name)));
    return {};
}

} // namespace

Result<PartFile> PartFile::beside(const QString &target)
{
    using R = Result<PartFile>;
    const QFileInfo info(target);
    if (info.isDir())
        return R::failure(QStringLiteral("%1 is a folder, not a file name.").arg(target));
    if (!QFileInfo(info.absolutePath()).isDir())
        return R::failure(QStringLiteral("The folder %1 does not exist.").arg(info.absolutePath()));
    if (auto st = removeStale(info.absolutePath(), partPrefix(info.fileName())); !st)
        return R::failure(st.error());
    // Goes round again only when the lock was obtained but the name no longer leads to the locked
    // file; other errors return.
    for (;;) {
        const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(12);
        const QString path = info.absolutePath() + QLatin1Char('/') + partPrefix(info.fileName()) + tag;
        // O_EXCL makes an existing name an error, so two programs never share a part file.
        const int fd = ::open(native(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return R::failure(QStringLiteral("The file %1 cannot be created: %2").arg(path, systemError(errno)));
        // A sweep of another program may have taken the new file for a left-over before the
        // lock was held; then the name is gone and another one is made.
        const bool locked = ::flock(fd, LOCK_EX) == 0;
        // Saved now because close() may overwrite errno before the message is built.
        const int error = locked ? 0 : errno;
        if (locked && sameFile(fd, path))
            return PartFile(path, fd);
        ::close(fd);
        if (!locked)
            return R::failure(QStringLiteral("The file %1 cannot be locked: %2").arg(path, systemError(error)));
    }
}

Status PartFile::removeStaleIn(const QString &folder)
{
    // Every hidden name matches the prefix "."; the test for the part mark in removeStale narrows
    // the list to part files and their companions.
    return removeStale(folder, QStringLiteral("."));
}

PartFile::~PartFile()
{
    // The path is empty once the file has reached its target or the object was moved from, and
    // then nothing is deleted. Otherwise the file is removed while still locked.
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    release();
}

// The source is left with no path and no descriptor, so its destructor neither deletes the file
// nor drops the lock that now belong to the new object.
PartFile::PartFile(PartFile &&other) noexcept
    : m_path(std::exchange(other.m_path, QString())), m_fd(std::exchange(other.m_fd, -1))
{
}

// Closing the descriptor also gives up the flock; the -1 keeps a second call from closing a number
// that may have been reused.
void PartFile::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

Status PartFile::copyFrom(const QString &source, QCryptographicHash *hash) const
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("The file %1 cannot be read: %2").arg(source, in.errorString()));
    // A second descriptor on the part file. Closing it leaves the lock on m_fd alone, because a
    // flock belongs to the open file description; a POSIX fcntl lock would be lost here.
    QFile out(m_path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Status::failure(QStringLiteral("The file %1 cannot be written: %2").arg(m_path, out.errorString()));
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            return Status::failure(QStringLiteral("The file %1 cannot be read: %2").arg(source, in.errorString()));
        if (n == 0)
            break;
        // The hash gets each block before it is written, so after a failed copy it holds part of
        // the source and must not be used.
        if (hash)
            hash->addData(QByteArrayView(buffer.constData(), n));
        if (out.write(buffer.constData(), n) != n)
            return Status::failure(QStringLiteral("The file %1 cannot be written: %2").arg(m_path, out.errorString()));
    }
    // A source of mode 0755 turns the part file from 0600 into 0700; rights of group and others
    // are not carried over.
    if (in.permissions() & QFile::ExeOwner)
        out.setPermissions(out.permissions() | QFile::ExeOwner | QFile::ExeUser);
    // QFile buffers its writes, so an error such as a full disk may show only here. The data
    // reaches the disk for certain later, in sync().
    if (!out.flush())
        return Status::failure(QStringLiteral("The file %1 cannot be written: %2").arg(m_path, out.errorString()));
    return {};
}

// By name, not by the held descriptor: a writer may have renamed a finished file of its own
// over the part file.
Status PartFile::sync() const
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("The file %1 cannot be read: %2").arg(m_path, f.errorString()));
    if (::fsync(f.handle()) != 0)
        return Status::failure(QStringLiteral("The file %1 cannot be written to disk: %2").arg(m_path, systemError(errno)));
    return {};
}

Status PartFile::replace(const QString &target)
{
    // Synced before the rename; otherwise a power cut could leave the target's name on incomplete
    // content.
    if (auto st = sync(); !st)
        return st;
    // The part file lies in the target's folder, so the rename swaps it in as one step. On failure
    // m_path stays set and the destructor removes the part file.
    if (::rename(native(m_path).constData(), native(target).constData()) != 0)
        return Status::failure(QStringLiteral("The file %1 cannot be written: %2").arg(target, systemError(errno)));
    m_path.clear();
    release();
    return {};
}

Status PartFile::install(const QString &target)
{
    if (auto st = sync(); !st)
        return st;
    // link() refuses an existing name, which a rename would silently replace.
    if (::link(native(m_path).constData(), native(target).constData()) != 0) {
        // Kept before the message strings are built, which could change errno.
        const int error = errno;
        return Status::failure(error == EEXIST ? QStringLiteral("The file %1 already exists.").arg(target)
                                               : QStringLiteral("The file %1 cannot be written: %2").arg(target, systemError(error)));
    }
    // After link() the file has two names, and this removes only the hidden one. The target
    // already stands, so the outcome of the removal does not affect the result.
    QFile::remove(m_path);
    m_path.clear();
    release();
    return {};
}

} // namespace tvx::db
