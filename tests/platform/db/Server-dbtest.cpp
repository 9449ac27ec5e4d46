/*
 * Drives a real database server through creating, finding, backing up, restoring, attaching and
 * dropping catalogs, and checks that a refusal leaves nothing changed. The tests run on SQLite or
 * PostgreSQL, whichever the test parameters select, and branch on the server's kind where the two
 * differ. The usual path is to take a name from newName, fill a catalog with known rows, call the
 * server and compare the rows read back over another connection. Connections are kept in short
 * blocks, because an open one makes PostgreSQL refuse a drop or a restore over that catalog.
 */
#include "platform/db/CatalogLock.h"
#include "platform/db/Server.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace tvx;
using namespace tvx::db;

namespace {

// Written in the portable form: a script run directly on a connection goes through translateDdl
// first, while restore and attachFile are given this text untranslated.
const QString itemsDdl = QStringLiteral("CREATE TABLE Items (Id IDENTITY, Name VARCHAR(200), Price DECIMAL(18,4))");

std::string str(const QString &s) { return s.toStdString(); }

class ServerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Runs after the test body's own connections are gone but before the members are
        // destroyed, so m_server can still be used. Sessions are ended first because PostgreSQL
        // does not drop a database in use.
        for (const QString &name : m_created) {
            ignoreResult(m_server.endOtherConnections(name), "clean-up; a test need not have used the name");
            ignoreResult(m_server.drop(name), "clean-up; a test need not have used the name");
        }
    }

    // A name this test may use; whatever carries it is dropped at the end.
    QString newName()
    {
        // Recorded before anything is created, so that a test stopped halfway by a failed ASSERT
        // still has its catalog dropped.
        m_created << test::uniqueCatalogName(QStringLiteral("Srv"));
        return m_created.last();
    }

    // Adds the rows in one transaction. A failed ASSERT returns from this helper only, so the
    // caller goes on and has to notice missing rows by itself.
    static void addItems(Connection &c, int rows)
    {
        Transaction tx(c);
        ASSERT_TRUE(tx.started());
        for (int i = 0; i < rows; ++i) {
            // The names are chosen to be hard to copy: row 0 is Chinese text, while row 1 is
            // \"O'Neil 1 \" four times over, with quotes and a trailing space that must survive a
            // backup and restore.
            const QString name = i % 3 == 0 ? QStringLiteral("衬衫 %1").arg(i) : QStringLiteral("O'Neil %1 ").arg(i).repeated(4);
            auto r = c.execute(QStringLiteral("INSERT INTO Items (Name, Price) VALUES (:n, :p)"),
                               {{QStringLiteral("n"), name}, {QStringLiteral("p"), i + 0.125}});
            ASSERT_TRUE(r) << str(r.error());
        }
        ASSERT_TRUE(tx.commit());
    }

    // Returns the name even when a step failed, since a function with a result can use EXPECT but
    // not ASSERT. Its connection closes on return, so it cannot stand in the way of a later drop
    // or restore.
    QString catalogWithItems(int rows)
    {
        const QString name = newName();
        EXPECT_TRUE(m_server.create(name));
        auto c = m_server.connect(name);
        EXPECT_TRUE(c) << str(c.error());
        if (!c)
            return name;
        EXPECT_TRUE((*c)->executeScript((*c)->dialect().translateDdl(itemsDdl)));
        addItems(**c, rows);
        return name;
    }

    // An SQLite file written directly, as the template book is.
    QString sqliteFileWithItems(const QString &fileName, int rows)
    {
        ConnectionParams p;
        p.kind = ServerKind::Sqlite;
        p.sqliteFile = m_files.filePath(fileName);
        p.createIfMissing = true;
        Connection c(p);
        EXPECT_TRUE(c.open());
        EXPECT_TRUE(c.executeScript(c.dialect().translateDdl(itemsDdl)));
        addItems(c, rows);
        return p.sqliteFile;
    }

    // Reads the names in key order, so two lists can be compared directly. An error comes back as
    // a single entry, which puts its text into the message of the comparison that fails.
    QStringList itemNames(const QString &catalog)
    {
        auto c = m_server.connect(catalog);
        if (!c)
            return {QStringLiteral("no connection: ") + c.error()};
        auto ds = (*c)->query(QStringLiteral("SELECT Name FROM Items ORDER BY Id"));
        if (!ds)
            return {QStringLiteral("no rows: ") + ds.error()};
        QStringList names;
        for (int i = 0; i < ds->rowCount(); ++i)
            names << ds->valueAt(i, 0).toString();
        return names;
    }

    // What a failed operation may have left in the data folder or on the server.
    QStringList leftovers()
    {
        // SQLite is searched by file name, hidden files included, for partial copies and journals;
        // on PostgreSQL a leftover would be a whole catalog, so the catalog list is filtered
        // instead.
        if (m_server.kind() == ServerKind::Sqlite)
            return QDir(m_server.params().dataFolder).entryList({QStringLiteral("*part*"), QStringLiteral("*-journal")},
                                                                QDir::Files | QDir::Hidden);
        return m_server.listCatalogs()->filter(QStringLiteral("tvx_"));
    }

    Server m_server{test::testServerParams()};
    QTemporaryDir m_files;
    QStringList m_created;
};

TEST_F(ServerTest, createListExistsAndDropIgnoreLetterCase)
{
    const QString name = newName();
    ASSERT_TRUE(m_server.create(name));
    EXPECT_TRUE(*m_server.exists(name));
    EXPECT_TRUE(*m_server.exists(name.toUpper()));
    auto listed = m_server.listCatalogs();
    // Asserted before it is read, because reading the value of a failed result ends the whole test
    // program instead of failing this one test.
    ASSERT_TRUE(listed) << str(listed.error());
    EXPECT_TRUE(listed->contains(name, Qt::CaseInsensitive));

    // The name differs only in case from the existing one, so a second catalog beside the first
    // would be wrong even where the file system or server tells the two spellings apart.
    auto again = m_server.create(name.toLower());
    EXPECT_FALSE(again);
    EXPECT_TRUE(again.error().contains(QStringLiteral("already exists"))) << str(again.error());
    EXPECT_TRUE(m_server.connect(name.toUpper())) << "a catalog opens by any spelling of its name";

    ASSERT_TRUE(m_server.drop(name.toUpper()));
    EXPECT_FALSE(*m_server.exists(name));
    EXPECT_FALSE(m_server.listCatalogs()->contains(name, Qt::CaseInsensitive));
    auto twice = m_server.drop(name);
    EXPECT_FALSE(twice);
    EXPECT_TRUE(twice.error().contains(QStringLiteral("does not exist"))) << str(twice.error());
}

TEST_F(ServerTest, backupRestoresIntoANewCatalogAndOverAnExistingOneOnlyWhenAsked)
{
    const QString book = catalogWithItems(3);
    const QStringList original = itemNames(book);
    ASSERT_EQ(original.size(), 3);
    const QString file = m_files.filePath(QStringLiteral("book.dat"));
    auto st = m_server.backup(book, file);
    ASSERT_TRUE(st) << str(st.error());
    // An SQLite backup carries the checksum a restore compares its copy with.
    const QStringList written = m_server.kind() == ServerKind::Sqlite
                                    ? QStringList{QStringLiteral("book.dat"), QStringLiteral("book.dat.sum")}
                                    : QStringList{QStringLiteral("book.dat")};
    // The whole folder is compared, not just the expected files, so a temporary file left beside
    // the backup fails the test too.
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files | QDir::Hidden), written);

    const QString copy = newName();
    st = m_server.restore(file, copy, false);
    ASSERT_TRUE(st) << str(st.error());
    EXPECT_EQ(itemNames(copy), original);
    {
        auto c = m_server.connect(copy);
        ASSERT_TRUE(c);
        ASSERT_TRUE((*c)->execute(QStringLiteral("INSERT INTO Items (Name) VALUES ('next')")));
        EXPECT_EQ((*c)->scalar(QStringLiteral("SELECT Id FROM Items WHERE Name = 'next'"))->toInt(), 4)
            << "keys go on after the restored ones";
    }

    auto refused = m_server.restore(file, book, false);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(QStringLiteral("already exists"))) << str(refused.error());
    {
        // Emptying the book first makes the next check meaningful: the original rows can only come
        // back from the file. The block closes this connection before the restore, which
        // PostgreSQL would otherwise refuse.
        auto c = m_server.connect(book);
        ASSERT_TRUE(c);
        ASSERT_TRUE((*c)->execute(QStringLiteral("DELETE FROM Items")));
    }
    // The upper-case spelling must replace the existing book, not create a second one, which is
    // why the rows are then read under the original name.
    st = m_server.restore(file, book.toUpper(), true);
    ASSERT_TRUE(st) << str(st.error());
    EXPECT_EQ(itemNames(book), original);
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(ServerTest, aBackupHoldsWhatWasCommittedWhileAnotherProgramWrites)
{
    const QString book = catalogWithItems(3);
    auto writer = m_server.connect(book);
    ASSERT_TRUE(writer);
    Transaction tx(**writer);
    ASSERT_TRUE(tx.started());
    // Stays uncommitted until the backup is finished. The backup must neither fail because of the
    // open transaction nor pick up this row, so the copy has 3 rows while the book has 4 after the
    // commit.
    ASSERT_TRUE((*writer)->execute(QStringLiteral("INSERT INTO Items (Name) VALUES ('pending')")));

    const QString file = m_files.filePath(QStringLiteral("book.dat"));
    auto st = m_server.backup(book, file);
    ASSERT_TRUE(st) << str(st.error());
    ASSERT_TRUE(tx.commit());

    const QString copy = newName();
    ASSERT_TRUE(m_server.restore(file, copy, false));
    EXPECT_EQ(itemNames(copy).size(), 3);
    EXPECT_EQ(itemNames(book).size(), 4);
}

TEST_F(ServerTest, backupOfAMissingCatalogOrIntoAMissingFolderWritesNothing)
{
    const QString file = m_files.filePath(QStringLiteral("none.dat"));
    // This name is fresh and was never created, so the backup has no source.
    EXPECT_FALSE(m_server.backup(newName(), file));
    EXPECT_FALSE(QFile::exists(file));
    const QString book = catalogWithItems(1);
    auto st = m_server.backup(book, m_files.filePath(QStringLiteral("no/such/folder.dat")));
    EXPECT_FALSE(st);
    EXPECT_TRUE(st.error().contains(QStringLiteral("does not exist"))) << str(st.error());
    // The earlier attempts must not have left even a partial file in the target folder.
    EXPECT_TRUE(QDir(m_files.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The ways in which a file offered for restore or attach can be unusable, from no file at all to
// an SQLite file that is damaged only in the middle.
enum class BadFile { Missing, Empty, Foreign, TruncatedBackup, TruncatedSqlite, DamagedSqlite };

// Adds the parameter through WithParamInterface because ServerTest already derives from Test;
// TestWithParam would bring in that base a second time.
class BadFileTest : public ServerTest, public ::testing::WithParamInterface<BadFile> {
protected:
    // Builds the file for the current case and returns its path. For Missing nothing is written,
    // and for Empty the content stays empty, so opening the file for writing creates one of zero
    // bytes.
    QString badFile(const QString &goodBackup)
    {
        const QString path = m_files.filePath(QStringLiteral("bad.dat"));
        QByteArray content;
        switch (GetParam()) {
        case BadFile::Missing:
            return path;
        case BadFile::Empty:
            break;
        case BadFile::Foreign:
            content = QByteArray("Not a database at all.\n").repeated(200);
            break;
        case BadFile::TruncatedBackup:
        case BadFile::TruncatedSqlite:
        case BadFile::DamagedSqlite: {
            // The truncated backup starts from a backup made by the server under test, the two
            // SQLite cases from a file written directly. That makes the latter SQLite files even
            // when the server is PostgreSQL.
            const QString source = GetParam() == BadFile::TruncatedBackup
                ? goodBackup : sqliteFileWithItems(QStringLiteral("good.sqlite"), 3000);
            QFile f(source);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            content = f.readAll();
            // The damage starts a third of the way in and replaces 8192 bytes by as many others,
            // so the header and the length stay right and neither gives it away. Truncation keeps
            // the header as well but loses the second half.
            if (GetParam() == BadFile::DamagedSqlite)
                content.replace(content.size() / 3, 8192, QByteArray(8192, '\xff'));
            else
                content.truncate(content.size() / 2);
            break;
        }
        }
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    }
};

TEST_P(BadFileTest, isRefusedAndChangesNothing)
{
    const QString book = catalogWithItems(3000);
    const QStringList before = itemNames(book);
    const QString good = m_files.filePath(QStringLiteral("good.dat"));
    ASSERT_TRUE(m_server.backup(book, good));
    const QString bad = badFile(good);

    // Overwriting is allowed here, so the refusal has to come from the file and not from the
    // existing book. The book's rows must outlast the attempt, which means they may not be given
    // up before the file has proved usable.
    auto st = m_server.restore(bad, book, true, itemsDdl);
    EXPECT_FALSE(st);
    EXPECT_FALSE(st.error().isEmpty());
    EXPECT_EQ(itemNames(book), before);

    const QString fresh = newName();
    // The same file is then tried under a name with no catalog behind it, where a failure must not
    // leave one.
    st = m_server.attachFile(bad, fresh, itemsDdl);
    EXPECT_FALSE(st);
    EXPECT_FALSE(*m_server.exists(fresh)) << "a failed attach leaves no half-built catalog";
    EXPECT_EQ(leftovers(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest,
                         ::testing::Values(BadFile::Missing, BadFile::Empty, BadFile::Foreign, BadFile::TruncatedBackup,
                                           BadFile::TruncatedSqlite, BadFile::DamagedSqlite));

class BadNameTest : public ServerTest, public ::testing::WithParamInterface<const char *> {};

// Passes one bad name to each operation that takes a catalog name and expects the same refusal
// from all of them, with nothing created or removed.
TEST_P(BadNameTest, isRefusedByEveryOperation)
{
    const QString name = QString::fromUtf8(GetParam());
    const QString file = m_files.filePath(QStringLiteral("x.dat"));
    // A sound file with fitting rows, so restore and attachFile have no other reason to refuse
    // than the name.
    QFile::copy(sqliteFileWithItems(QStringLiteral("src.sqlite"), 1), file);
    // For SQLite this lists the folder itself, with hidden entries and subfolders, because a stray
    // file made from a bad name need not appear as a catalog.
    const auto present = [&] {
        return m_server.kind() == ServerKind::Sqlite
            ? QDir(m_server.params().dataFolder).entryList(QDir::AllEntries | QDir::Hidden)
            : *m_server.listCatalogs();
    };
    const QStringList before = present();

    // The message is checked as well as the failure: dropping \"1Book\" would also fail because no
    // such catalog exists, which would prove nothing about the name check.
    const auto refused = [&](const Status &st) {
        return !st && st.error().contains(QStringLiteral("not a valid database name"));
    };
    EXPECT_TRUE(refused(m_server.create(name)));
    EXPECT_TRUE(refused(Status::of(m_server.exists(name))));
    EXPECT_TRUE(refused(Status::of(m_server.connect(name))));
    EXPECT_TRUE(refused(m_server.restore(file, name, true, itemsDdl)));
    EXPECT_TRUE(refused(m_server.attachFile(file, name, itemsDdl)));
    EXPECT_TRUE(refused(m_server.backup(name, file)));
    EXPECT_TRUE(refused(m_server.drop(name)));
    EXPECT_TRUE(refused(m_server.endOtherConnections(name)));
    EXPECT_TRUE(refused(Status::of(m_server.holdBook(name))));
    EXPECT_TRUE(m_server.catalogFile(name).isEmpty());

    EXPECT_EQ(present(), before);
    // A name such as \"../Evil\" would land beside the data folder, where the listing above does
    // not look.
    EXPECT_FALSE(QFileInfo::exists(m_server.params().dataFolder + QStringLiteral("/../Evil.db")));
}

// Covers an empty name, path parts, a dot, a leading digit, a space, a semicolon, a hyphen,
// letters outside ASCII and a very long name.
INSTANTIATE_TEST_SUITE_P(Names, BadNameTest,
                         ::testing::Values("", "../Evil", "Books/Evil", "..", "Evil.db", "1Book", "My Book",
                                           "Book;DROP DATABASE postgres", "账套", "Book-1",
                                           "A1234567890123456789012345678901234567890123456789012345678901234"));

// flock(1) stands for another program of the suite working on the book.
class BookHolder {
public:
    // The shell prints \"held\" only once flock has the lock, so reading that word proves the lock
    // is taken. With --close the shell does not inherit the lock, which then lives exactly as long
    // as the flock process. If the lock cannot be had within 10 seconds, held() stays false.
    BookHolder(const QString &lockFile, bool exclusive)
    {
        m_process.start(QStringLiteral("flock"),
                        {exclusive ? QStringLiteral("--exclusive") : QStringLiteral("--shared"), QStringLiteral("--close"),
                         lockFile, QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo held; read line")});
        m_process.waitForReadyRead(10000);
        m_held = m_process.readAll().contains("held");
    }
    ~BookHolder() { letGo(); }
    bool held() const { return m_held; }
    void letGo()
    {
        // Closing the input ends the shell's read, then the shell and flock, and with it the lock.
        // Waiting for the end matters, since the caller expects the lock to be free on return. The
        // destructor may call this again after the process has ended.
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    bool m_held = false;
};

TEST_F(ServerTest, anotherProgramHoldingAnSqliteBookBlocksRestoreAndDrop)
{
    if (m_server.kind() != ServerKind::Sqlite)
        GTEST_SKIP() << "PostgreSQL sessions are ended by the server";
    const QString book = catalogWithItems(2);
    const QString file = m_files.filePath(QStringLiteral("book.dat"));
    ASSERT_TRUE(m_server.backup(book, file));
    const QString lockFile = CatalogLock::lockFileOf(m_server.catalogFile(book));

    {
        // Exclusive, as during a restore, so even a shared hold must fail. The block ends this
        // holder before the next one asks for its shared lock.
        BookHolder restoring(lockFile, true);
        ASSERT_TRUE(restoring.held());
        auto hold = CatalogLock::holdShared(m_server.catalogFile(book), 200);
        EXPECT_FALSE(hold) << "a program does not start on a book being restored";
    }

    BookHolder other(lockFile, false);
    ASSERT_TRUE(other.held());
    // Two shared holds go together, so the program can hold the book while the other one does.
    auto own = m_server.holdBook(book);
    ASSERT_TRUE(own) << str(own.error());
    EXPECT_TRUE(*m_server.hasOtherConnections(book));
    // All three calls are made while the list is built, before the first check runs, so each meets
    // the other program's hold.
    for (const Status &st : {m_server.endOtherConnections(book), m_server.restore(file, book, true), m_server.drop(book)}) {
        EXPECT_FALSE(st);
        EXPECT_TRUE(st.error().contains(QStringLiteral("Another program holds the account book"))) << str(st.error());
    }
    EXPECT_EQ(itemNames(book).size(), 2);

    other.letGo();
    EXPECT_FALSE(*m_server.hasOtherConnections(book)) << "the program's own hold does not count";
    EXPECT_TRUE(m_server.endOtherConnections(book));
    // Now only the program's own hold is left. It must not block the restore, and it must still be
    // held afterwards although the book's content was replaced.
    auto st = m_server.restore(file, book, true);
    EXPECT_TRUE(st) << str(st.error());
    EXPECT_TRUE(own->isHeld());
    EXPECT_TRUE(m_server.drop(book));
}

TEST_F(ServerTest, endOtherConnectionsEndsAnotherPostgresSession)
{
    if (m_server.kind() != ServerKind::Postgres)
        GTEST_SKIP() << "an SQLite book has no sessions to end";
    const QString book = catalogWithItems(2);
    const QString file = m_files.filePath(QStringLiteral("book.dat"));
    ASSERT_TRUE(m_server.backup(book, file));
    auto other = m_server.connect(book);
    ASSERT_TRUE(other);
    EXPECT_TRUE(*m_server.hasOtherConnections(book));

    // Neither drop nor restore ends sessions by itself; the caller has to ask for that with
    // endOtherConnections. The query below shows that the refusals did not disturb the open
    // session.
    auto drop = m_server.drop(book);
    EXPECT_FALSE(drop) << "the server refuses to drop a database in use";
    EXPECT_FALSE(drop.error().isEmpty());
    EXPECT_FALSE(m_server.restore(file, book, true));
    EXPECT_TRUE((*other)->scalar(QStringLiteral("SELECT count(*) FROM Items"))) << "the session survived the refusals";

    auto st = m_server.endOtherConnections(book);
    ASSERT_TRUE(st) << str(st.error());
    // The connection object still exists, but its session on the server is gone, so even a query
    // without a table fails.
    EXPECT_FALSE((*other)->scalar(QStringLiteral("SELECT 1")));
    EXPECT_FALSE(*m_server.hasOtherConnections(book));
    EXPECT_TRUE(m_server.drop(book));
}

TEST_F(ServerTest, attachOfAnSqliteFileCopiesItsRowsIntoTheCatalog)
{
    // Lines sorts before Orders and refers to it: rows must go in by reference, not by name.
    const QString schema = QStringLiteral(
        "CREATE TABLE Orders (Id IDENTITY, OrderNo VARCHAR(20) UNIQUE, Made DATETIME, Amount DECIMAL(18,4), Photo BLOB);"
        "CREATE TABLE Lines (Id IDENTITY, OrderId INTEGER REFERENCES Orders(Id), Qty FLOAT, Note TEXT)");
    ConnectionParams p;
    p.kind = ServerKind::Sqlite;
    p.sqliteFile = m_files.filePath(QStringLiteral("Tovex.dat"));
    p.createIfMissing = true;
    {
        Connection file(p);
        ASSERT_TRUE(file.open());
        // The file has a table and a column that the schema given to attachFile lacks; these
        // extras must not make the attach fail.
        ASSERT_TRUE(file.executeScript(file.dialect().translateDdl(
            schema + QStringLiteral(";CREATE TABLE Obsolete (X INTEGER);ALTER TABLE Orders ADD Legacy VARCHAR(10)"))));
        // The keys 5 and 9 leave gaps on purpose: the lines refer to them, so the copy must keep
        // the keys and not number the orders anew.
        ASSERT_TRUE(file.executeScript(QStringLiteral(
            "INSERT INTO Orders (Id, OrderNo, Made, Amount, Photo, Legacy) VALUES (5, 'A-1', '2010-03-05 10:20:30', 12.5, x'00ff10', 'x');"
            "INSERT INTO Orders (Id, OrderNo, Made, Amount) VALUES (9, 'a-2', NULL, NULL);"
            "INSERT INTO Lines (OrderId, Qty, Note) VALUES (5, 1.5, '衬衫 ''红'''), (9, 2, NULL), (9, 3, 'x;y');"
            "INSERT INTO Obsolete VALUES (1)")));
    }
    const QString book = newName();
    auto st = m_server.attachFile(p.sqliteFile, book, schema);
    ASSERT_TRUE(st) << str(st.error());

    auto c = m_server.connect(book);
    ASSERT_TRUE(c);
    auto orders = (*c)->query(QStringLiteral("SELECT Id, OrderNo, Made, Amount, Photo FROM Orders ORDER BY Id"));
    ASSERT_TRUE(orders) << str(orders.error());
    ASSERT_EQ(orders->rowCount(), 2);
    EXPECT_EQ(orders->value(0, QStringLiteral("Id")).toInt(), 5);
    EXPECT_TRUE(orders->value(0, QStringLiteral("Made")).toString().startsWith(QStringLiteral("2010-03-05")));
    EXPECT_NEAR(orders->value(0, QStringLiteral("Amount")).toDouble(), 12.5, 1e-9);
    // The length is given because the first byte is zero and would otherwise end the literal at
    // once.
    EXPECT_EQ(orders->value(0, QStringLiteral("Photo")).toByteArray(), QByteArray("\x00\xff\x10", 3));
    EXPECT_TRUE(orders->value(1, QStringLiteral("Amount")).isNull());
    auto note = (*c)->scalar(QStringLiteral("SELECT Note FROM Lines WHERE OrderId = 5"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->toString(), QStringLiteral("衬衫 '红'"));
    EXPECT_EQ((*c)->scalar(QStringLiteral("SELECT count(*) FROM Lines"))->toInt(), 3);
    EXPECT_EQ((*c)->scalar(QStringLiteral("SELECT count(*) FROM Orders WHERE OrderNo = 'A-2'"))->toInt(), 1)
        << "copied text compares without letter case";

    // No key is given, so the catalog must choose one above the highest copied key: 9 was copied,
    // and 10 follows.
    ASSERT_TRUE((*c)->execute(QStringLiteral("INSERT INTO Orders (OrderNo) VALUES ('A-3')")));
    EXPECT_EQ((*c)->scalar(QStringLiteral("SELECT Id FROM Orders WHERE OrderNo = 'A-3'"))->toInt(), 10)
        << "keys go on after the copied ones";
    c->reset();

    auto again = m_server.attachFile(p.sqliteFile, book.toLower(), schema);
    EXPECT_FALSE(again);
    EXPECT_TRUE(again.error().contains(QStringLiteral("already exists"))) << str(again.error());
}

TEST_F(ServerTest, probeAnswersForTheTestServerOnly)
{
    EXPECT_TRUE(m_server.probe());
    ServerParams broken = m_server.params();
    if (m_server.kind() == ServerKind::Sqlite) {
        const QString plainFile = m_files.filePath(QStringLiteral("plain"));
        // Opening for writing creates a plain file, and no folder can be made beneath a file, so
        // the probe cannot create its data folder.
        QFile f(plainFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        broken.dataFolder = plainFile + QStringLiteral("/Data");
        ServerParams fresh = m_server.params();
        fresh.dataFolder = m_files.filePath(QStringLiteral("new/Data"));
        EXPECT_TRUE(Server(fresh).probe()) << "a missing data folder is created";
        EXPECT_TRUE(QFileInfo(fresh.dataFolder).isDir());
    } else {
        // Points at a port of this machine where normally nothing listens, so the connection fails
        // without depending on the network.
        broken.host = QStringLiteral("127.0.0.1");
        broken.port = 1;
    }
    QElapsedTimer clock;
    clock.start();
    auto st = Server(broken).probe();
    EXPECT_FALSE(st);
    EXPECT_FALSE(st.error().isEmpty());
    // A probe that cannot succeed must still come back within 15 seconds and not leave the caller
    // waiting.
    EXPECT_LT(clock.elapsed(), 15000);
}

} // namespace
