#pragma once

#include "platform/db/Result.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

namespace tvx::db {

// The checksum of an SQLite backup, kept in a small file beside it ("<backup>.sum") from the
// moment the backup is written. A restore whose copy matches it knows the file is the one
// the backup wrote, so a quick check of the copy is enough; a backup without one (an older
// backup, or one whose checksum file was not copied with it) gets the full check.
inline constexpr QCryptographicHash::Algorithm BackupChecksumAlgorithm = QCryptographicHash::Blake2b_256;

enum class ChecksumMatch { Matches, Differs, Missing };

QString backupChecksumFile(const QString &backup);
Result<QByteArray> checksumOfFile(const QString &file);
// Writes the checksum file of `backup` whole or not at all.
Status writeBackupChecksum(const QString &backup, const QByteArray &checksum);
Status removeBackupChecksum(const QString &backup);
// Compares the checksum of the backup's bytes with the one written beside it.
Result<ChecksumMatch> matchBackupChecksum(const QString &backup, const QByteArray &checksum);

} // namespace tvx::db
