/*
 * Tests the pair of connections a terminal works with: its local file, which is there throughout,
 * and a central book it may lose. The fixture opens the local file, hands it to PosConnections and
 * then adopts a connection to a scratch book, which makes the terminal linked. Rows can be sent to
 * either store by choice, while work() follows the current mode. The last test takes the server
 * away to follow a network fault from a connection that still answers to a terminal that is
 * already off-net.
 */
#include "pos/rules/LocalStore.h"
#include "pos/rules/NetworkFault.h"
#include "pos/rules/PosConnections.h"
#include "pos/rules/PosLog.h"

#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tvx;
using namespace tvx::pos;

namespace {

db::FieldInfo field(const char *name)
{
    db::FieldInfo f;
    f.name = QString::fromLatin1(name);
    f.type = QMetaType::QString;
    return f;
}

// Colours as a picker holds them: a column the tables lack, and another column order.
db::DataSet colours(int count)
{
    // With i = 1 a row reads x, Red 1, R1, C1. Shown exists in neither store, and the name stands
    // before the number, so copying by position would put values into the wrong columns.
    db::DataSet rows({field("Shown"), field("ColorName"), field("ColorCode"), field("ColorNo")});
    for (int i = 0; i < count; ++i)
        rows.appendLoadedRow({QStringLiteral("x"), QStringLiteral("Red %1").arg(i), QStringLiteral("R%1").arg(i),
                              QStringLiteral("C%1").arg(i)});
    return rows;
}

// The terminal's local file and a central book on the test server.
class PosConnectionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateLocalStore(m_localFile));
        auto local = OpenLocalStore(m_localFile);
        ASSERT_TRUE(local) << local.error().toStdString();
        m_stores = std::make_unique<PosConnections>(std::move(*local));
        auto central = m_book.newConnection();
        // The central table is made from the local definition, translated for the server in use,
        // so both stores have the same JBColor columns.
        ASSERT_TRUE(central->executeScript(central->dialect().translateDdl(
            LocalTableDdl(QStringLiteral("JBColor")) + QStringLiteral("\nCREATE TABLE JBUser (UserNo VARCHAR(20));"))));
        // Ownership of the connection passes to PosConnections; from here on the tests reach the
        // book through central().
        m_stores->adoptCentral(std::move(central), m_book.name());
    }
    int count(db::Connection &c) { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM JBColor"))->toInt(); }

    QTemporaryDir m_dir;
    QString m_localFile = m_dir.filePath(QStringLiteral("Tovex.db"));
    // Stands before m_stores because members are destroyed in reverse order: the connections close
    // before the scratch book and the temporary folder go.
    test::ScratchCatalog m_book{QStringLiteral("posbook")};
    std::unique_ptr<PosConnections> m_stores;
};

TEST_F(PosConnectionsTest, RowsGoIntoTheChosenStoreOverTheSharedColumns)
{
    db::DataSet rows = colours(3);
    // The flag picks the store: true is the central book, false the local file. The work mode has
    // no say in it.
    ASSERT_TRUE(m_stores->insertRowsOn(true, QStringLiteral("JBColor"), rows));
    EXPECT_EQ(count(*m_stores->central()), 3);
    EXPECT_EQ(count(m_stores->local()), 0);
    db::DataSet again = colours(2);
    ASSERT_TRUE(m_stores->insertRowsOn(false, QStringLiteral("JBColor"), again));
    EXPECT_EQ(count(m_stores->local()), 2);
    // Row C1 must carry Red 1, which shows that the values were matched by column name.
    EXPECT_EQ(m_stores->local().scalar(QStringLiteral("SELECT ColorName FROM JBColor WHERE ColorNo = 'C1'"))->toString(),
              QStringLiteral("Red 1"));
}

TEST_F(PosConnectionsTest, AFailedRowOrABadTableNameWritesNothing)
{
    db::DataSet rows = colours(3);
    // This row has a new number but repeats the code R0 of the first row. It comes last, so the
    // three good rows before it have to be undone for the count to be 0.
    rows.appendLoadedRow({QStringLiteral("x"), QStringLiteral("dup"), QStringLiteral("R0"), QStringLiteral("C9")});
    EXPECT_FALSE(m_stores->insertRowsOn(true, QStringLiteral("JBColor"), rows));
    EXPECT_EQ(count(*m_stores->central()), 0);
    db::DataSet more = colours(1);
    // The name is refused as a whole, and QTBill is still there to show that the second statement
    // in it did not run.
    EXPECT_FALSE(m_stores->insertRowsOn(false, QStringLiteral("JBColor;DROP TABLE QTBill"), more));
    EXPECT_TRUE(m_stores->local().tableNames()->contains(QStringLiteral("QTBill"), Qt::CaseInsensitive));
}

TEST_F(PosConnectionsTest, SwitchingToOffNetLeavesTheCentralBookOpen)
{
    ASSERT_TRUE(m_stores->linked());
    EXPECT_EQ(&m_stores->work(), m_stores->central());
    // An empty argument means off-net. The switch moves work() to the local file and nothing more.
    ASSERT_TRUE(m_stores->switchWorkMode({}));
    EXPECT_FALSE(m_stores->linked());
    EXPECT_EQ(&m_stores->work(), &m_stores->local());
    EXPECT_TRUE(m_stores->central()->isOpen());
}

TEST_F(PosConnectionsTest, ALostServerIsReopenedOnceOrTheSaleGoesOffNet)
{
    test::MessageRecorder messages;
    PosLog log(m_dir.filePath(QStringLiteral("Log")));
    // While the server answers, a reported fault changes nothing and shows no message, which the
    // single message counted further down confirms.
    EXPECT_EQ(HandleNetworkFault(*m_stores, messages, log, 2), FaultOutcome::StillAnswering);

    // The server goes away under the open connection and does not come back.
    std::unique_ptr<db::Connection> admin;
    // On PostgreSQL the steps run over a separate connection to the maintenance database, because
    // the book's own sessions are the ones being ended.
    if (test::usePostgres()) {
        db::ConnectionParams maintenance = m_book.params();
        maintenance.database = QStringLiteral("postgres");
        admin = std::make_unique<db::Connection>(maintenance);
        ASSERT_TRUE(admin->open());
        ASSERT_TRUE(admin->execute(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                                  "WHERE datname = :db"),
                                   {{QStringLiteral("db"), m_book.params().database}}));
        // Ending the sessions is not enough, as the fault handler would simply connect again;
        // refusing new connections makes the reopening fail.
        const Status closed = admin->executeScript(
            QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS false").arg(m_book.params().database));
        ASSERT_TRUE(closed) << closed.error().toStdString();
    } else {
        // Without a server the book is a file: the connection is closed first, then the file is
        // removed so that there is nothing to reopen.
        m_stores->central()->close();
        ASSERT_TRUE(QFile::remove(m_book.params().sqliteFile));
    }
    EXPECT_EQ(HandleNetworkFault(*m_stores, messages, log, 2), FaultOutcome::WentOffNet);
    EXPECT_FALSE(m_stores->linked());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts().front(),
              QStringLiteral("Network fault! The system will switch to [off-net sale] automatically!"));
    // Once off-net, a further fault has its own outcome, so the caller can tell it from the moment
    // of switching.
    EXPECT_EQ(HandleNetworkFault(*m_stores, messages, log, 2), FaultOutcome::OffNetAlready);
    QFile logFile(log.fileOf(QDate::currentDate()));
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(logFile.readAll().contains("work-mode Network fault!"));
    // Lets connections in again while the fixture's book still exists; on the file-based road
    // there is no admin connection and nothing to restore.
    if (admin)
        ASSERT_TRUE(admin->executeScript(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS true").arg(m_book.params().database)));
}

} // namespace
