/*
 * Runs the SQLite server layer against real files in a temporary folder: the rights of the files
 * it makes, backup and restore, checksums, waiting for another writer and the sweeping of
 * left-over part files. The fixture sets up a Server on a data folder of its own, bookWithRows
 * makes a book with a known number of rows, and rowsOf counts them again after a restore or an
 * attach, so the count tells whether the data came through. RecordingNotice stands in for the
 * program's side of a lock wait. The tests lean on fork, waitpid and POSIX file rights.
 */
#include "platform/db/Connection.h"
#include "platform/db/LockWait.h"
#include "platform/db/Server.h"
#include "platform/db/ServerPartFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <optional>

#include <sys/wait.h>
#include <unistd.h>

using namespace tvx;
using namespace tvx::db;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// The SQLite books of a data folder that this test makes.
class SqliteBooksTest : public ::testing::Test {
protected:
    // The fixture names the data folder but does not make it, so the rights that the first test
    // sees on it are those the server layer gave it.
    SqliteBooksTest()
    {
        ServerParams p;
        p.kind = ServerKind::Sqlite;
        p.dataFolder = m_dir.filePath(QStringLiteral("Data"));
        m_server = std::make_unique<Server>(p);
    }

    // Names come from a counter, Shop1, Shop2 and so on, so a test can make more than one book.
    // rows must be at least 1: the recursive query yields 1 before its WHERE is looked at, so 0
    // would still insert a row. With 3 it yields 1, 2, 3 and the names 'item 1' to 'item 3'.
    // Failures are reported with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    QString bookWithRows(int rows)
    {
        const QString name = QStringLiteral("Shop%1").arg(++m_books);
        EXPECT_TRUE(m_server->create(name));
        auto c = m_server->connect(name);
        EXPECT_TRUE(c) << str(c.error());
        if (!c)
            return name;
        EXPECT_TRUE((*c)->executeScript(QStringLiteral("CREATE TABLE Items (Id INTEGER PRIMARY KEY, Name TEXT)")));
        EXPECT_TRUE((*c)->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows) "
                                                 "INSERT INTO Items (Name) SELECT 'item ' || i FROM n"),
                                  {{QStringLiteral("rows"), rows}}));
        return name;
    }

    // Gives -1 when the book cannot be opened or the query fails, so a failure is not mistaken for
    // an empty table.
    int rowsOf(const QString &book)
    {
        auto c = m_server->connect(book);
        if (!c)
            return -1;
        return (*c)->scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).valueOr(-1).toInt();
    }

    // Owner, group and others; Qt adds the rights of the user running the test.
    static QFile::Permissions permissionsOf(const QString &path) { return QFileInfo(path).permissions() & 0x7077; }

    // Declared before m_server, so it is destroyed after it: the folder goes away only once the
    // server is gone.
    QTemporaryDir m_dir;
    std::unique_ptr<Server> m_server;
    int m_books = 0;
};

// Mode 0600. The data folder is expected to have the execute right on top, 0700, because a folder
// cannot be entered without it.
constexpr QFile::Permissions ownerReadWrite = QFile::ReadOwner | QFile::WriteOwner;

TEST_F(SqliteBooksTest, theDataFolderAndItsFilesAreTheOwnersOnly)
{
    const QString book = bookWithRows(3);
    EXPECT_EQ(permissionsOf(m_server->params().dataFolder), ownerReadWrite | QFile::ExeOwner);
    // This connection has to stay open during the loop: SQLite deletes the -wal and -shm files
    // when the last connection to a book closes.
    auto c = m_server->connect(book);
    ASSERT_TRUE(c);
    const QString file = m_server->catalogFile(book);
    for (const QString &path : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")}) {
        ASSERT_TRUE(QFileInfo::exists(path)) << str(path);
        EXPECT_EQ(permissionsOf(path), ownerReadWrite) << str(path);
    }
    // The backup, its checksum file and the restored book are new files, each getting its rights
    // when it is made, so each is checked separately.
    const QString backup = m_dir.filePath(QStringLiteral("book.dat"));
    ASSERT_TRUE(m_server->backup(book, backup));
    EXPECT_EQ(permissionsOf(backup), ownerReadWrite);
    EXPECT_EQ(permissionsOf(backup + QStringLiteral(".sum")), ownerReadWrite);
    ASSERT_TRUE(m_server->restore(backup, QStringLiteral("Copy"), false));
    EXPECT_EQ(permissionsOf(m_server->catalogFile(QStringLiteral("Copy"))), ownerReadWrite);
}

TEST_F(SqliteBooksTest, aBackupRollsBackWhatACrashedWriterLeftHalfWritten)
{
    const QString book = bookWithRows(10);
    const QByteArray file = QFile::encodeName(m_server->catalogFile(book));
    // The writer dies inside a transaction that has already written pages into the book, the
    // way a book in rollback-journal mode is left by a crash.
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    // The child uses the plain SQLite API and leaves with _exit, which runs no destructors: the
    // transaction stays open as in a crash, and the child's copy of m_dir does not delete the
    // folder the parent still needs. A cache of 2 pages cannot hold ten rows of 4000 bytes, so
    // SQLite has to write changed pages into the book before any commit, after saving the old ones
    // in the journal.
    if (writer == 0) {
        sqlite3 *db = nullptr;
        const bool ok = sqlite3_open(file.constData(), &db) == SQLITE_OK
                        && sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 2; BEGIN; "
                                            "UPDATE Items SET Name = zeroblob(4000); "
                                            "INSERT INTO Items (Name) SELECT zeroblob(4000) FROM Items;",
                                        nullptr, nullptr, nullptr)
                               == SQLITE_OK;
        _exit(ok ? 0 : 1);
    }
    // Exit status 0 means that all the statements ran. Without this check a child that failed
    // early would leave an intact book, and the test would pass without proving anything.
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(QFileInfo(QFile::decodeName(file) + QStringLiteral("-journal")).size(), 0) << "no journal was left";

    const QString backup = m_dir.filePath(QStringLiteral("book.dat"));
    auto st = m_server->backup(book, backup);
    ASSERT_TRUE(st) << str(st.error());
    ASSERT_TRUE(m_server->restore(backup, QStringLiteral("Copy"), false));
    // The writer had updated the 10 rows and added 10 more without a commit; 10 is the count once
    // its journal has been rolled back.
    EXPECT_EQ(rowsOf(QStringLiteral("Copy")), 10);
}

TEST_F(SqliteBooksTest, aBackupHoldsWhatOnlyTheWriteAheadLogHasYet)
{
    const QString book = bookWithRows(5);
    auto c = m_server->connect(book);
    ASSERT_TRUE(c);
    EXPECT_EQ((*c)->scalar(QStringLiteral("PRAGMA journal_mode"))->toString(), QStringLiteral("wal"));
    // The open connection keeps the log from being moved into the book's file.
    ASSERT_TRUE((*c)->execute(QStringLiteral("INSERT INTO Items (Name) VALUES ('logged')")));
    ASSERT_GT(QFileInfo(m_server->catalogFile(book) + QStringLiteral("-wal")).size(), 0);

    const QString backup = m_dir.filePath(QStringLiteral("book.dat"));
    ASSERT_TRUE(m_server->backup(book, backup));
    // The backup must be complete in one file, since restore is given only that path.
    EXPECT_FALSE(QFileInfo::exists(backup + QStringLiteral("-wal")));
    ASSERT_TRUE(m_server->restore(backup, QStringLiteral("Copy"), false));
    // Five rows from bookWithRows and the logged one. A copy of the book's file without its log
    // could miss the sixth.
    EXPECT_EQ(rowsOf(QStringLiteral("Copy")), 6);
    // A book file handed over with its log, as copied from a folder in use, is taken in whole.
    const QString handed = m_dir.filePath(QStringLiteral("handed.db"));
    ASSERT_TRUE(QFile::copy(m_server->catalogFile(book), handed));
    // SQLite finds a log by the name of its book plus -wal, so the copy has to be renamed along
    // with the book.
    ASSERT_TRUE(QFile::copy(m_server->catalogFile(book) + QStringLiteral("-wal"), handed + QStringLiteral("-wal")));
    auto attached = m_server->attachFile(handed, QStringLiteral("Handed"));
    ASSERT_TRUE(attached) << str(attached.error());
    EXPECT_EQ(rowsOf(QStringLiteral("Handed")), 6);
}

// Restores check the copy against the checksum written with the backup; a backup without
// one, as older backups are, gets the full check.
TEST_F(SqliteBooksTest, aRestoreRefusesABackupThatDiffersFromItsChecksum)
{
    const QString book = bookWithRows(2000);
    const QString backup = m_dir.filePath(QStringLiteral("book.dat"));
    ASSERT_TRUE(m_server->backup(book, backup));
    ASSERT_TRUE(QFileInfo::exists(backup + QStringLiteral(".sum")));

    const QString damaged = m_dir.filePath(QStringLiteral("damaged.dat"));
    ASSERT_TRUE(QFile::copy(backup, damaged));
    ASSERT_TRUE(QFile::copy(backup + QStringLiteral(".sum"), damaged + QStringLiteral(".sum")));
    {
        // One letter of one row: every check of the file's structure passes.
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray content = f.readAll();
        // SQLite stores text as it is, so the name can be found in the raw bytes. With 2000 rows
        // no longer number starts with 1000, so the match belongs to that one row.
        const qsizetype at = content.indexOf("item 1000");
        ASSERT_GT(at, 0);
        content[at] = 'I';
        // readAll left the position at the end; without the seek the content would be appended
        // instead of replacing the old bytes.
        ASSERT_TRUE(f.seek(0));
        ASSERT_EQ(f.write(content), content.size());
    }
    auto refused = m_server->restore(damaged, QStringLiteral("Copy"), false);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(QStringLiteral("damaged"))) << str(refused.error());
    // A failed lookup counts as existing, so an error here cannot pass for a book that was
    // properly left out.
    EXPECT_FALSE(m_server->exists(QStringLiteral("Copy")).valueOr(true));

    ASSERT_TRUE(QFile::remove(backup + QStringLiteral(".sum")));
    auto st = m_server->restore(backup, QStringLiteral("Copy"), false);
    ASSERT_TRUE(st) << str(st.error());
    EXPECT_EQ(rowsOf(QStringLiteral("Copy")), 2000);
}

// Counts what the db layer tells. With `releaseAfter` it lets the other writer go once the
// wait is that old and keeps the wait going; without, it lets the wait give up.
class RecordingNotice : public LockWaitNotice {
public:
    // Registers itself for the whole db layer, and the destructor sets the notice back to none,
    // not to an earlier one. Two of them must not overlap, or the end of the first would silence
    // the second.
    RecordingNotice(std::optional<std::chrono::milliseconds> releaseAfter, Connection &holder)
        : m_releaseAfter(releaseAfter), m_holder(holder)
    {
        setLockWaitNotice(this);
    }
    ~RecordingNotice() override { setLockWaitNotice(nullptr); }
    // The test's own thread is stuck in the waiter's call at this point, so the holder's commit
    // has to come from inside the callback. The inTransaction check lets the commit happen once; a
    // later call would otherwise try again and overwrite released.
    bool keepWaiting(std::chrono::milliseconds waited) override
    {
        ++calls;
        if (m_releaseAfter && waited >= *m_releaseAfter && m_holder.inTransaction())
            released = m_holder.commit().ok();
        return m_releaseAfter.has_value();
    }
    void waitEnded() override { ++ended; }

    int calls = 0;
    int ended = 0;
    bool released = false;

private:
    std::optional<std::chrono::milliseconds> m_releaseAfter;
    // Kept by reference, so the connection must outlive the notice.
    Connection &m_holder;
};

TEST_F(SqliteBooksTest, aWriterThatWaitsTellsTheNoticeAndWaitsPastItsTimeout)
{
    const QString book = bookWithRows(1);
    auto holder = m_server->connect(book);
    ASSERT_TRUE(holder);
    auto params = m_server->connectionParams(book);
    ASSERT_TRUE(params);
    // Shorter than the 600 ms after which the notice releases the holder, so a begin that succeeds
    // must have waited past its own timeout.
    params->busyTimeoutMs = 400;
    Connection waiter(*params);
    ASSERT_TRUE(waiter.open());

    // begin alone must already take the write lock: nothing is written here, yet the waiter's
    // begin below is expected to wait.
    ASSERT_TRUE((*holder)->begin());
    // Readers do not wait for the writer.
    EXPECT_EQ(waiter.scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).valueOr(-1).toInt(), 1);
    {
        RecordingNotice notice(std::chrono::milliseconds(600), **holder);
        auto st = waiter.begin();
        ASSERT_TRUE(st) << str(st.error());
        EXPECT_TRUE(notice.released);
        EXPECT_GT(notice.calls, 0);
        EXPECT_EQ(notice.ended, 1);
        // Gives the write lock back, which the holder's next begin needs.
        ASSERT_TRUE(waiter.rollback());
    }
    // A notice that does not keep the wait going lets it give up at the timeout.
    ASSERT_TRUE((*holder)->begin());
    RecordingNotice notice(std::nullopt, **holder);
    EXPECT_FALSE(waiter.execute(QStringLiteral("INSERT INTO Items (Name) VALUES ('late')")));
    EXPECT_EQ(notice.ended, 1);
    EXPECT_FALSE(notice.released);
    ASSERT_TRUE((*holder)->rollback());
}

TEST_F(SqliteBooksTest, partFilesOfKilledProgramsGoAndThoseBeingWrittenStay)
{
    const QString book = bookWithRows(1);
    const QString backup = m_dir.filePath(QStringLiteral("book.dat"));
    const auto leftOver = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(QByteArray(4096, 'x')) == 4096;
    };
    // A part file's name is a dot, the target's name and .part- with an ending. These three are
    // plain files that no running program holds, unlike beingWritten below.
    const QString stale = m_dir.filePath(QStringLiteral(".book.dat.part-killed"));
    const QString staleJournal = stale + QStringLiteral("-journal");
    const QString otherTarget = m_dir.filePath(QStringLiteral(".other.dat.part-killed"));
    for (const QString &path : {stale, staleJournal, otherTarget})
        ASSERT_TRUE(leftOver(path));
    // Has to live to the end of the test: its file is the one that both sweeps must leave alone.
    auto beingWritten = PartFile::beside(backup);
    ASSERT_TRUE(beingWritten);

    ASSERT_TRUE(m_server->backup(book, backup));
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_FALSE(QFileInfo::exists(staleJournal));
    EXPECT_TRUE(QFileInfo::exists(beingWritten->path()));
    EXPECT_TRUE(QFileInfo::exists(otherTarget)) << "a backup sweeps only its own target's part files";

    // Unlike the sweep done by a backup, this one covers the whole folder, whatever the target.
    ASSERT_TRUE(PartFile::removeStaleIn(m_dir.path()));
    EXPECT_FALSE(QFileInfo::exists(otherTarget));
    EXPECT_TRUE(QFileInfo::exists(beingWritten->path()));
}

} // namespace
