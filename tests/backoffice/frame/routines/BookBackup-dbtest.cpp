/*
 * Backs up an account book and restores it over itself, on whichever server the test parameters
 * name, SQLite or PostgreSQL. Each test starts with a fresh book restored from the template and
 * works on it through m_connection, which the restore also receives and must leave usable. The
 * messages, progress values and poll switches are recorded during a call and compared in order
 * afterwards. An operator added before or after the backup tells whether the book now holds the
 * old or the new state.
 */
#include "backoffice/frame/routines/books/BookBackup.h"

#include "platform/db/CatalogLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

using namespace tvx;
using frame::BookFileOutcome;
using frame::MessageAnswer;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// These texts are compared as beginnings, so the message shown may go on after them.
const QString RestoreQuestion = QStringLiteral("Warning:Make sure weather you want to renew or not");
const QString OthersQuestion = QStringLiteral("Others are using this account-book");
const QString Refused =
    QStringLiteral("Account book restored unsuccessfully! Please make sure no one is using the account book.");
const QString Restored = QStringLiteral("Account book restored successfully!");

// Answers the question about other users apart from the rest.
class Answers : public test::MessageRecorder {
public:
    MessageAnswer show(const frame::Message &message) override
    {
        // The base class is called for every message so that this question is recorded too; only
        // its answer is replaced.
        const MessageAnswer a = MessageRecorder::show(message);
        return message.text.startsWith(OthersQuestion) ? others : a;
    }
    // No by default, so a test has to ask for other sessions to be ended.
    MessageAnswer others = MessageAnswer::No;
};

// flock(1) stands for another program working on an SQLite book.
class BookHolder {
public:
    // The shell prints "held" only once flock has the shared lock, then blocks on read. With
    // --close the shell does not inherit the lock's descriptor, so the lock lives exactly as long
    // as the flock process.
    explicit BookHolder(const QString &lockFile)
    {
        m_process.start(QStringLiteral("flock"), {QStringLiteral("--shared"), QStringLiteral("--close"), lockFile,
                                                  QStringLiteral("sh"), QStringLiteral("-c"),
                                                  QStringLiteral("echo held; read line")});
        // If flock is missing or cannot get the lock within ten seconds, "held" does not arrive
        // and held() stays false, which the test asserts on.
        m_process.waitForReadyRead(10000);
        m_held = m_process.readAll().contains("held");
    }
    // Closing the input ends the shell's read, then the shell and flock, which frees the lock. The
    // wait makes sure of this before TearDown drops the book.
    ~BookHolder()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    bool held() const { return m_held; }

private:
    QProcess m_process;
    bool m_held = false;
};

// An account book made from the template that the build wrote, with the connection the
// program works on and a folder for backup files.
class BookBackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("TOVEX_HOME", m_home.path().toUtf8());
        // The link leads to the running test program, so the template is found beside it from any
        // working directory.
        const QString templateFile = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/Data/Tovex.dat");
        const Status restored = frame::RestoreDatabase(m_server, templateFile, m_name, frame::RestoreTarget::NewBook);
        ASSERT_TRUE(restored) << str(restored.error());
        // The book exists only after the restore above, so the connection cannot be opened
        // earlier.
        auto connection = m_server.connect(m_name);
        ASSERT_TRUE(connection) << str(connection.error());
        m_connection = std::move(*connection);
    }
    void TearDown() override
    {
        // The order matters: the test's own connection is closed first, then any others are ended,
        // because PostgreSQL refuses to drop a database that still has sessions.
        m_connection.reset();
        EXPECT_TRUE(m_server.endOtherConnections(m_name));
        EXPECT_TRUE(m_server.drop(m_name));
        qunsetenv("TOVEX_HOME");
    }
    // One parameter fills all three columns, so a code must not be in use already. A failed ASSERT
    // leaves only this helper, not the calling test.
    void addOperator(const char *code)
    {
        ASSERT_TRUE(m_connection->execute(QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES (:C, :C, :C)"),
                                          {{QStringLiteral("C"), QString::fromLatin1(code)}}));
    }
    // Sorted by code so that tests can compare whole lists. After a failed query the loop does not
    // start and the list is empty.
    QStringList operators()
    {
        auto rows = m_connection->query(QStringLiteral("SELECT UserCode FROM JBUser ORDER BY UserCode"));
        EXPECT_TRUE(rows) << str(rows.error());
        QStringList codes;
        for (int i = 0; rows && i < rows->rowCount(); ++i)
            codes << rows->value(i, QStringLiteral("UserCode")).toString();
        return codes;
    }
    QString backupFile() const { return m_files.filePath(QStringLiteral("book.dat")); }
    // A false in m_poll means the poll was switched off, a true that it was switched on again.
    BookFileOutcome restore(const QString &file)
    {
        return frame::RestoreCurrentBook(m_server, *m_connection, m_name, file, m_answers, [this](int p) { m_progress << p; },
                                         [this](bool on) { m_poll << on; });
    }
    void expectTexts(const QStringList &beginnings)
    {
        const QStringList shown = m_answers.texts();
        // The sizes must agree before the loop indexes both lists, and an unexpected extra message
        // fails here as well.
        ASSERT_EQ(shown.size(), beginnings.size()) << str(shown.join(u'|'));
        for (int i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown.at(i).startsWith(beginnings.at(i))) << str(shown.at(i));
    }

    QTemporaryDir m_home;
    QTemporaryDir m_files;
    const db::Server m_server{test::testServerParams()};
    const QString m_name = test::uniqueCatalogName(QStringLiteral("bk"));
    std::unique_ptr<db::Connection> m_connection;
    Answers m_answers;
    QList<int> m_progress;
    QList<bool> m_poll;
};

TEST_F(BookBackupTest, backupAndRestoreBringTheBookBack)
{
    // The clerk goes into the backup, is deleted afterwards, and "later" is added. Only a real
    // restore brings the first back and removes the second.
    addOperator("clerk");
    EXPECT_EQ(frame::BackupCurrentBook(m_server, m_name, backupFile(), m_answers, [this](int p) { m_progress << p; }),
              BookFileOutcome::Done);
    expectTexts({QStringLiteral("Account book backup succeed!")});
    EXPECT_EQ(m_progress, QList<int>({20, 100}));
    ASSERT_TRUE(m_connection->execute(QStringLiteral("DELETE FROM JBUser WHERE UserCode = 'clerk'")));
    addOperator("later");

    // The recorders collect over the whole test, so what the backup left has to go before the
    // restore is compared.
    m_answers.messages.clear();
    m_progress.clear();
    EXPECT_EQ(restore(backupFile()), BookFileOutcome::Done);
    expectTexts({RestoreQuestion, Restored});
    EXPECT_EQ(m_answers.messages.first().icon, frame::MessageIcon::Question);
    EXPECT_EQ(m_progress, QList<int>({20, 60, 100}));
    EXPECT_EQ(m_poll, QList<bool>({false})) << "the program ends; the poll stays off";
    // The system operator comes from the template; "later" is missing because it was added after
    // the backup.
    EXPECT_EQ(operators(), QStringList({QStringLiteral("clerk"), QStringLiteral("system")}))
        << "the connection is back on the restored book";
}

TEST_F(BookBackupTest, backupNamesAreChecked)
{
    for (const QString &refused : {QString(), QStringLiteral("   ")}) {
        EXPECT_EQ(frame::BackupCurrentBook(m_server, m_name, refused, m_answers), BookFileOutcome::NameRefused);
        EXPECT_EQ(str(m_answers.lastText()), "Please input the backup name!");
    }
    EXPECT_EQ(frame::BackupCurrentBook(m_server, m_name, m_files.filePath(QStringLiteral("none/book.dat")), m_answers),
              BookFileOutcome::NameRefused);
    EXPECT_EQ(str(m_answers.lastText()), "The file path you input does not exist!");
    EXPECT_EQ(str(m_answers.lastTitle()), "Error!");
    // The blanks around the name are trimmed, and a name without a folder is accepted here.
    EXPECT_EQ(frame::BackupCurrentBook(m_server, m_name, QStringLiteral(" bare.dat "), m_answers), BookFileOutcome::Done);
    // An SQLite server keeps such a file in its data folder, any other in Data below TOVEX_HOME.
    const QString folder = m_server.kind() == db::ServerKind::Sqlite ? m_server.params().dataFolder
                                                                     : m_home.filePath(QStringLiteral("Data"));
    EXPECT_TRUE(QFileInfo(QDir(folder).filePath(QStringLiteral("bare.dat"))).isFile())
        << "a bare name lies in the server's folder";
}

TEST_F(BookBackupTest, aBackupThatCannotBeWrittenTellsTheServersReason)
{
    // A folder where the file should go: no server can write the backup there, root or not.
    ASSERT_TRUE(QDir().mkpath(backupFile()));
    // The direct call yields the server's own reason, which the message to the operator must
    // repeat after its fixed first line.
    const Status direct = frame::BackupDatabase(m_server, m_name, backupFile());
    ASSERT_FALSE(direct);
    ASSERT_FALSE(direct.error().isEmpty());

    EXPECT_EQ(frame::BackupCurrentBook(m_server, m_name, backupFile(), m_answers), BookFileOutcome::Failed);
    expectTexts({QStringLiteral("Account book backup doesn't succeed!,backuping  via Server.\n") + direct.error()});
}

TEST_F(BookBackupTest, anSqliteBookHeldByAnotherProgramIsNotRestored)
{
    if (m_server.kind() != db::ServerKind::Sqlite)
        GTEST_SKIP() << "PostgreSQL sessions can be ended";
    ASSERT_TRUE(frame::BackupDatabase(m_server, m_name, backupFile()));
    // Added after the backup, so finding this operator later proves that the book was not
    // replaced.
    addOperator("later");
    BookHolder other(db::CatalogLock::lockFileOf(m_server.catalogFile(m_name)));
    ASSERT_TRUE(other.held());

    // There is no question about other users, since the hold cannot be ended from here. The
    // refusal comes before the poll is switched off, so m_poll stays empty.
    EXPECT_EQ(restore(backupFile()), BookFileOutcome::Refused);
    expectTexts({RestoreQuestion, Refused});
    EXPECT_TRUE(m_poll.isEmpty());
    EXPECT_TRUE(operators().contains(QStringLiteral("later"))) << "the book is untouched and open again";
}

TEST_F(BookBackupTest, otherPostgresSessionsAreEndedOnlyWhenTheOperatorAgrees)
{
    if (m_server.kind() != db::ServerKind::Postgres)
        GTEST_SKIP() << "another program's hold on an SQLite book cannot be ended";
    ASSERT_TRUE(frame::BackupDatabase(m_server, m_name, backupFile()));
    addOperator("later");
    auto other = m_server.connect(m_name);
    ASSERT_TRUE(other) << str(other.error());

    // The operator answers No to the question about others, so the restore must give up without
    // touching the other session.
    EXPECT_EQ(restore(backupFile()), BookFileOutcome::Refused);
    expectTexts({RestoreQuestion, OthersQuestion, Refused});
    EXPECT_TRUE((*other)->scalar(QStringLiteral("SELECT 1"))) << "the other session survived";
    EXPECT_TRUE(operators().contains(QStringLiteral("later")));

    m_answers.messages.clear();
    m_answers.others = MessageAnswer::Yes;
    EXPECT_EQ(restore(backupFile()), BookFileOutcome::Done);
    expectTexts({RestoreQuestion, OthersQuestion, Restored});
    // The query fails because the server has closed the session under this connection object.
    EXPECT_FALSE((*other)->scalar(QStringLiteral("SELECT 1"))) << "the other session was ended";
    EXPECT_FALSE(operators().contains(QStringLiteral("later")));
}

TEST_F(BookBackupTest, aFileThatIsNoAccountBookIsNotRestored)
{
    // The file is a sound SQLite database that lacks the tables of an account book. The inner
    // block closes its connection before the restore reads it.
    const QString foreign = m_files.filePath(QStringLiteral("foreign.dat"));
    {
        db::ConnectionParams params;
        params.sqliteFile = foreign;
        params.createIfMissing = true;
        db::Connection c(params);
        ASSERT_TRUE(c.open());
        ASSERT_TRUE(c.executeScript(QStringLiteral("CREATE TABLE Other (Id INTEGER)")));
    }
    addOperator("later");

    EXPECT_EQ(restore(foreign), BookFileOutcome::Failed);
    expectTexts({RestoreQuestion, QStringLiteral("Account book restored unsuccessfully!Reason: The file")});
    // Message 0 is the question, message 1 the result.
    EXPECT_EQ(str(m_answers.messages.at(1).title), "Error");
    // After a failure the program goes on working with the book, so the poll comes back on, unlike
    // after a successful restore.
    EXPECT_EQ(m_poll, QList<bool>({false, true}));
    EXPECT_TRUE(operators().contains(QStringLiteral("later")));
}

TEST_F(BookBackupTest, aDeclinedRestoreDoesNothing)
{
    m_answers.answer = MessageAnswer::No;
    // The file name is empty, yet the outcome is Declined: the question comes before any look at
    // the file.
    EXPECT_EQ(restore(QString()), BookFileOutcome::Declined);
    expectTexts({RestoreQuestion});
    EXPECT_TRUE(m_progress.isEmpty());
    EXPECT_TRUE(m_connection->isOpen());
}

} // namespace
