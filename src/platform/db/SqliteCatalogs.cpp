/*
 * Manages the databases of one data folder as plain files and reports failures with a readable
 * message. The folder path is the only state, so calls look at the disk afresh, and file() gives
 * the mapping from name to path that the catalog methods build on. Dropping and restoring take the
 * exclusive lock before they touch an existing book. Backup and restore first write a part file
 * beside their target and give it the final name late, so a failed copy leaves the target file as
 * it was.
 */
#include "platform/db/SqliteCatalogs.h"

#include "platform/db/BackupChecksum.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/ServerPartFile.h"
#include "platform/db/SqliteFileCheck.h"
#include "platform/db/SqlitePageCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>

namespace tvx::db {

namespace {

const QString catalogSuffix = QStringLiteral(".db");

// A journal left by a writer that crashed belongs to the file it was written for; SQLite
// would roll it into whatever file comes to carry that name next.
void removeCompanions(const QString &file)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

QStringList catalogFileNames(const QString &folder)
{
    // Letter case counts for the suffix: "SHOP.db" is a catalog, "shop.DB" is not. A missing
    // folder gives an empty list.
    return QDir(folder).entryList({QStringLiteral("*") + catalogSuffix}, QDir::Files | QDir::CaseSensitive);
}

// The books hold password hashes and customer data: the folder and its files are the
// owner's only. SQLite gives the -wal and -shm files the mode of their book.
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

Status makeFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return {};
    // On Unix a folder needs the execute right before its owner can reach the files in it.
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, ownerOnly | QFile::ExeOwner))
        return Status::failure(QStringLiteral("The data folder %1 cannot be created.").arg(folder));
    return {};
}

QString missing(const QString &catalog) { return QStringLiteral("The database %1 does not exist.").arg(catalog); }

QString alreadyThere(const QString &catalog) { return QStringLiteral("The database %1 already exists.").arg(catalog); }

} // namespace

QString SqliteCatalogs::file(const QString &catalog) const
{
    const QDir dir(m_folder);
    // With "Shop.db" on disk, the name "shop" resolves to that file, so create() refuses it as
    // already there even on a case-sensitive file system.
    for (const QString &name : catalogFileNames(m_folder))
        if (name.chopped(catalogSuffix.size()).compare(catalog, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    // No such file yet: this is the path create() and restore() will give a new book.
    return dir.filePath(catalog + catalogSuffix);
}

ConnectionParams SqliteCatalogs::connectionParams(const QString &catalog) const
{
    ConnectionParams p;
    p.kind = ServerKind::Sqlite;
    p.sqliteFile = file(catalog);
    return p;
}

Status SqliteCatalogs::probe() const
{
    if (m_folder.isEmpty())
        return Status::failure(QStringLiteral("No data folder is set."));
    if (auto st = makeFolder(m_folder); !st)
        return st;
    // Creating a file is the test itself; QTemporaryFile deletes it again when the method returns.
    QTemporaryFile probe(QDir(m_folder).filePath(QStringLiteral(".probe-XXXXXX")));
    if (!probe.open())
        return Status::failure(QStringLiteral("The data folder %1 cannot be written: %2").arg(m_folder, probe.errorString()));
    return {};
}

Result<QStringList> SqliteCatalogs::list() const
{
    QStringList names;
    // A file whose name is not a valid database name is left out.
    for (const QString &name : catalogFileNames(m_folder))
        if (const QString catalog = name.chopped(catalogSuffix.size()); isValidDatabaseName(catalog))
            names << catalog;
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

bool SqliteCatalogs::exists(const QString &catalog) const { return QFileInfo(file(catalog)).isFile(); }

Status SqliteCatalogs::create(const QString &catalog) const
{
    if (auto st = makeFolder(m_folder); !st)
        return st;
    if (exists(catalog))
        return Status::failure(alreadyThere(catalog));
    const QString path = file(catalog);
    QFile f(path);
    // NewOnly fails on an existing file, so a book that another program created since the check
    // above is not emptied. The permissions are given at creation, which leaves no moment with
    // wider ones.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
        return Status::failure(QStringLiteral("The database %1 cannot be created: %2").arg(catalog, f.errorString()));
    f.close();
    removeCompanions(path);
    // An empty file is a database to SQLite, but it cannot be told from a foreign or
    // truncated file by its header; VACUUM writes the header.
    Connection connection(connectionParams(catalog));
    Status st = connection.open();
    if (st)
        st = connection.executeScript(QStringLiteral("VACUUM"));
    if (!st) {
        // Closed first, because Windows does not delete an open file. Without the removal, the
        // next attempt would find the name taken.
        connection.close();
        QFile::remove(path);
        return Status::failure(QStringLiteral("The database %1 cannot be created: %2").arg(catalog, st.error()));
    }
    return {};
}

Status SqliteCatalogs::drop(const QString &catalog) const
{
    if (!exists(catalog))
        return Status::failure(missing(catalog));
    const QString path = file(catalog);
    // The lock object lives to the end of the method, past the removal of the companions.
    auto lock = CatalogLock::takeExclusive(path);
    if (!lock)
        return Status::failure(lock.error());
    QFile f(path);
    if (!f.remove())
        return Status::failure(QStringLiteral("The database %1 cannot be removed: %2").arg(catalog, f.errorString()));
    // The lock file stays: a program that opened it just now would otherwise lock a file
    // nobody else sees.
    removeCompanions(path);
    return {};
}

Status SqliteCatalogs::backup(const QString &catalog, const QString &target) const
{
    if (!exists(catalog))
        return Status::failure(missing(catalog));
    const QString path = file(catalog);
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        return Status::failure(QStringLiteral("A backup cannot be written over the database itself."));
    auto part = PartFile::beside(target);
    if (!part)
        return Status::failure(part.error());
    // Copied through SQLite, so changes still in the write-ahead log are included; the exclusive
    // lock is not taken for it.
    if (auto st = copySqlitePages(path, part->path()); !st)
        return Status::failure(QStringLiteral("The backup of %1 failed: %2").arg(catalog, st.error()));
    // Computed before anything at the target changes: a failure up to here leaves an earlier
    // backup and its checksum in place.
    const auto checksum = checksumOfFile(part->path());
    if (!checksum)
        return Status::failure(checksum.error());
    // The old checksum goes first: a crash before the new one is written leaves a backup
    // without one, which a restore checks in full, never one with the wrong checksum.
    if (auto st = removeBackupChecksum(target); !st)
        return st;
    if (auto st = part->replace(target); !st)
        return st;
    // A failure here is reported although the backup file already has its final name.
    return writeBackupChecksum(target, *checksum);
}

Status SqliteCatalogs::restore(const QString &source, const QString &catalog, bool replaceExisting) const
{
    if (!QFileInfo(source).isFile())
        return Status::failure(QStringLiteral("The file %1 does not exist.").arg(source));
    // Reads just the first bytes, so a foreign file is refused before anything is copied.
    if (backupFormatOf(source) != BackupFormat::Sqlite)
        return Status::failure(QStringLiteral("The file %1 is not an SQLite database.").arg(source));
    // An early answer that spares the copy; the install at the end deals with a book that appears
    // meanwhile.
    if (!replaceExisting && exists(catalog))
        return Status::failure(alreadyThere(catalog));
    if (auto st = makeFolder(m_folder); !st)
        return st;
    const QString target = file(catalog);
    auto part = PartFile::beside(target);
    if (!part)
        return Status::failure(part.error());
    // The copy below takes the main file alone, so what the log of the source holds must be in it
    // by then.
    if (auto st = checkpointSqliteLog(source); !st)
        return st;
    // Filled while the copy is made, so the checksum speaks for the bytes that were copied and the
    // source is not read again for it.
    QCryptographicHash copied(BackupChecksumAlgorithm);
    if (auto st = part->copyFrom(source, &copied); !st)
        return st;
    const auto match = matchBackupChecksum(source, copied.result());
    if (!match)
        return Status::failure(match.error());
    // A difference ends the restore. A match lets the quick check below suffice; any other outcome
    // gets the full one.
    if (*match == ChecksumMatch::Differs)
        return Status::failure(QStringLiteral("The file %1 is damaged: it differs from the backup whose checksum %2 "
                                              "was written with it.")
                                   .arg(source, backupChecksumFile(source)));
    // The copy is checked, not the source: it is what will be installed.
    const Status check = checkSqliteFile(part->path(), *match == ChecksumMatch::Matches ? SqliteCheck::Quick : SqliteCheck::Full);
    // Opening the part file in SQLite can leave companions beside it. They are removed before the
    // result is looked at, so a failed check leaves none behind either.
    removeCompanions(part->path());
    if (!check)
        return check;
    // Taken after the copy and the check, so the book is locked for the exchange only. If the lock
    // is refused, the existing book has not been touched.
    auto lock = CatalogLock::takeExclusive(target);
    if (!lock)
        return Status::failure(lock.error());
    if (!replaceExisting) {
        // When the target exists after a failed install, the name counts as taken and the message
        // says so.
        if (auto st = part->install(target); !st)
            return QFileInfo::exists(target) ? Status::failure(alreadyThere(catalog)) : st;
        removeCompanions(target);
        return {};
    }
    // In the other order, a crash between the two steps would leave the old book's journal beside
    // the new file.
    removeCompanions(target);
    return part->replace(target);
}

Status SqliteCatalogs::endOtherConnections(const QString &catalog) const
{
    if (!exists(catalog))
        return {};
    // The outcome is that of taking the exclusive lock. The lock object ends with this method, so
    // the caller holds nothing afterwards.
    auto lock = CatalogLock::takeExclusive(file(catalog));
    return lock ? Status() : Status::failure(lock.error());
}

// True whenever the exclusive lock cannot be had, false for a catalog that does not exist.
bool SqliteCatalogs::hasOtherConnections(const QString &catalog) const
{
    return !endOtherConnections(catalog).ok();
}

Result<CatalogLock> SqliteCatalogs::holdBook(const QString &catalog) const
{
    if (!exists(catalog))
        return Result<CatalogLock>::failure(missing(catalog));
    // The caller keeps the returned lock for as long as it uses the book.
    return CatalogLock::holdShared(file(catalog));
}

} // namespace tvx::db
