#include "platform/db/SqliteFileCheck.h"

#include "platform/db/Connection.h"

#include <QFile>
#include <QtEndian>

namespace tvx::db {

namespace {

constexpr int sqliteHeaderSize = 100;
const QByteArray sqliteMagic("SQLite format 3\0", 16);
const QByteArray postgresDumpMagic("PGDMP");

quint32 be32(const QByteArray &header, int offset)
{
    return qFromBigEndian<quint32>(header.constData() + offset);
}

quint16 be16(const QByteArray &header, int offset)
{
    return qFromBigEndian<quint16>(header.constData() + offset);
}

} // namespace

BackupFormat backupFormatOf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return BackupFormat::Unknown;
    const QByteArray head = f.read(sqliteMagic.size());
    if (head == sqliteMagic)
        return BackupFormat::Sqlite;
    if (head.startsWith(postgresDumpMagic))
        return BackupFormat::PostgresDump;
    return BackupFormat::Unknown;
}

Status checkSqliteFile(const QString &file, SqliteCheck depth)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("The file %1 cannot be read: %2").arg(file, f.errorString()));
    const QByteArray header = f.read(sqliteHeaderSize);
    const QString notDatabase = QStringLiteral("The file %1 is not an SQLite database.").arg(file);
    if (header.size() < sqliteHeaderSize || !header.startsWith(sqliteMagic))
        return Status::failure(notDatabase);
    const quint32 pageSize = be16(header, 16) == 1 ? 65536u : be16(header, 16);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return Status::failure(notDatabase);
    // The page count of the header is only kept by writers that also stamp the change
    // counter into "version-valid-for"; SQLite itself reads a short file as zeros, so a
    // cut-off copy would otherwise pass for a database with empty pages.
    const quint32 pageCount = be32(header, 28);
    const bool pageCountValid = be32(header, 92) == be32(header, 24);
    if (pageCountValid && static_cast<quint64>(f.size()) < static_cast<quint64>(pageSize) * pageCount)
        return Status::failure(QStringLiteral("The file %1 is incomplete: it ends before its last page.").arg(file));
    f.close();

    ConnectionParams params;
    params.kind = ServerKind::Sqlite;
    params.sqliteFile = file;
    params.readOnly = true;
    Connection connection(params);
    const QString damaged = QStringLiteral("The file %1 is damaged: %2");
    if (auto st = connection.open(); !st)
        return Status::failure(damaged.arg(file, st.error()));
    if (depth == SqliteCheck::Header)
        return {};
    // The check reads every page once: mapped, the pages need not be copied into the cache.
    if (auto st = connection.executeScript(QStringLiteral("PRAGMA mmap_size = %1").arg(qint64(1) << 40)); !st)
        return Status::failure(damaged.arg(file, st.error()));
    auto check = connection.scalar(depth == SqliteCheck::Quick ? QStringLiteral("PRAGMA quick_check") : QStringLiteral("PRAGMA integrity_check"));
    if (!check)
        return Status::failure(damaged.arg(file, check.error()));
    if (check->toString() != QStringLiteral("ok"))
        return Status::failure(damaged.arg(file, check->toString()));
    return {};
}

} // namespace tvx::db
