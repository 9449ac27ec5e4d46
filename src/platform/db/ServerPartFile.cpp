#include "platform/db/ServerPartFile.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace tvx::db {

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QByteArray native(const QString &path) { return QFile::encodeName(path); }

} // namespace

Result<PartFile> PartFile::beside(const QString &target)
{
    const QFileInfo info(target);
    if (info.isDir())
        return Result<PartFile>::failure(QStringLiteral("%1 is a folder, not a file name.").arg(target));
    if (!QFileInfo(info.absolutePath()).isDir())
        return Result<PartFile>::failure(QStringLiteral("The folder %1 does not exist.").arg(info.absolutePath()));
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(12);
    return PartFile(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part-") + tag);
}

PartFile::~PartFile()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

PartFile::PartFile(PartFile &&other) noexcept : m_path(std::exchange(other.m_path, QString())) {}

Status PartFile::copyFrom(const QString &source) const
{
    QFile in(source);
    if (!in.copy(m_path))
        return Status::failure(QStringLiteral("The file %1 cannot be copied: %2").arg(source, in.errorString()));
    return {};
}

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
    if (auto st = sync(); !st)
        return st;
    if (::rename(native(m_path).constData(), native(target).constData()) != 0)
        return Status::failure(QStringLiteral("The file %1 cannot be written: %2").arg(target, systemError(errno)));
    m_path.clear();
    return {};
}

Status PartFile::install(const QString &target)
{
    if (auto st = sync(); !st)
        return st;
    // link() refuses an existing name, which a rename would silently replace.
    if (::link(native(m_path).constData(), native(target).constData()) != 0) {
        const int error = errno;
        return Status::failure(error == EEXIST ? QStringLiteral("The file %1 already exists.").arg(target)
                                               : QStringLiteral("The file %1 cannot be written: %2").arg(target, systemError(error)));
    }
    QFile::remove(m_path);
    m_path.clear();
    return {};
}

} // namespace tvx::db
