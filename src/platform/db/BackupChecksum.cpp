/*
 * Keeps the checksum of a backup in a one-line text file beside it. checksumOfFile() yields raw
 * hash bytes, writeBackupChecksum() stores them as tag and hex digits, and matchBackupChecksum()
 * turns the line back into bytes and compares. The caller passes the checksum in, so matching
 * reads the small file and not the backup itself.
 */
#include "platform/db/BackupChecksum.h"

#include "platform/db/ServerPartFile.h"

#include <QFile>
#include <QFileInfo>

namespace tvx::db {

namespace {

const QByteArray checksumTag("BLAKE2b-256 ");

} // namespace

QString backupChecksumFile(const QString &backup) { return backup + QStringLiteral(".sum"); }

Result<QByteArray> checksumOfFile(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(QStringLiteral("The file %1 cannot be read: %2").arg(file, f.errorString()));
    QCryptographicHash hash(BackupChecksumAlgorithm);
    // Feeds the file through the hash piece by piece, so a large backup need not fit into memory.
    if (!hash.addData(&f))
        return Result<QByteArray>::failure(QStringLiteral("The file %1 cannot be read: %2").arg(file, f.errorString()));
    return hash.result();
}

Status writeBackupChecksum(const QString &backup, const QByteArray &checksum)
{
    const QString target = backupChecksumFile(backup);
    auto part = PartFile::beside(target);
    if (!part)
        return Status::failure(part.error());
    QFile f(part->path());
    // The flush brings a full disk to light here, while the target still has its old content;
    // replace() is reached after a complete write.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(checksumTag + checksum.toHex() + '\n') < 0 || !f.flush())
        return Status::failure(QStringLiteral("The file %1 cannot be written: %2").arg(target, f.errorString()));
    f.close();
    return part->replace(target);
}

Status removeBackupChecksum(const QString &backup)
{
    QFile f(backupChecksumFile(backup));
    // A backup without a checksum file is no error: there is nothing to remove.
    if (f.exists() && !f.remove())
        return Status::failure(QStringLiteral("The file %1 cannot be removed: %2").arg(f.fileName(), f.errorString()));
    return {};
}

Result<ChecksumMatch> matchBackupChecksum(const QString &backup, const QByteArray &checksum)
{
    QFile f(backupChecksumFile(backup));
    if (!f.exists())
        return ChecksumMatch::Missing;
    if (!f.open(QIODevice::ReadOnly))
        return Result<ChecksumMatch>::failure(QStringLiteral("The file %1 cannot be read: %2").arg(f.fileName(), f.errorString()));
    // The line is 77 bytes long, 12 of tag, 64 hex digits and the line end, so 256 are plenty and
    // a large file of another kind is not read whole.
    const QByteArray text = f.read(256).trimmed();
    // A file of another kind under that name says nothing about the backup.
    if (!text.startsWith(checksumTag))
        return ChecksumMatch::Missing;
    // A line cut short still has its tag; it decodes to fewer bytes and so counts as Differs, not
    // as Missing.
    return QByteArray::fromHex(text.mid(checksumTag.size())) == checksum ? ChecksumMatch::Matches : ChecksumMatch::Differs;
}

} // namespace tvx::db
