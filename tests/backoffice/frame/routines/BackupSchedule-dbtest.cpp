/*
 * Runs scheduled backups of a book against a real database and real files. Each test gets a
 * scratch book with the full schema. The tests that run a backup first store a schedule, read back
 * the LastBackUp that storing it set, and derive from that the moment they pass to RunDueBackup,
 * so nothing waits for the clock. They then compare the outcome, the file and the XTUserLog rows,
 * with a second call or a second connection showing that a slot is used once. The path test needs
 * no schedule and works on folders alone.
 */
#include "backoffice/frame/routines/books/BackupSchedule.h"
#include "backoffice/frame/routines/books/BookBackup.h"

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "platform/db/SqliteFileCheck.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tvx;
using frame::BackupScheduleRow;
using Outcome = frame::ScheduledBackupRun::Outcome;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

class BackupScheduleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { accountdb::registerProcedures(); }
    void SetUp() override
    {
        // The members are constructed before SetUp runs, so m_book already exists here; the schema
        // is created only after the variable points at the temporary folder.
        qputenv("TOVEX_HOME", m_home.path().toUtf8());
        const Status st = accountdb::createBookSchema(db());
        ASSERT_TRUE(st) << str(st.error());
    }
    void TearDown() override { qunsetenv("TOVEX_HOME"); }

    db::Connection &db() { return m_book.connection(); }
    // BackType, BackNum and used keep their defaults, and the tests rely on these meaning a daily
    // schedule that is switched on.
    BackupScheduleRow dailyAt(const QTime &time) const
    {
        BackupScheduleRow row;
        row.BackTime = time;
        row.PathFile = m_files.filePath(QStringLiteral("bak"));
        return row;
    }
    // The result is wrapped twice: the outer level tells whether the query worked, the inner one
    // whether there is a row. Both failures give a default row, so callers can compare fields
    // directly; a test that must tell the two apart calls ReadBackupSchedule itself.
    BackupScheduleRow stored()
    {
        auto row = frame::ReadBackupSchedule(db());
        EXPECT_TRUE(row) << str(row.error());
        return row && *row ? **row : BackupScheduleRow();
    }
    // The pattern matches successful and failed runs alike, as both texts begin with "Auto
    // BackUp". A failed query gives an empty list, which the callers' checks on size or content
    // then catch.
    QStringList autoBackupLog()
    {
        return db().queryTexts(QStringLiteral("SELECT ActionContent FROM XTUserLog WHERE ActionContent LIKE 'Auto BackUp%' "
                                              "ORDER BY LogID"))
            .valueOr({});
    }

    QTemporaryDir m_home;
    QTemporaryDir m_files;
    test::ScratchCatalog m_book{QStringLiteral("sched")};
    const db::Server m_server{test::testServerParams()};
    test::MessageRecorder m_messages;
};

TEST_F(BackupScheduleTest, aBookWithoutTheTableGetsItAndKeepsItsRowAfterwards)
{
    // The schema has just created the table, so it is dropped to get a book without one.
    ASSERT_TRUE(db().executeScript(QStringLiteral("DROP TABLE XTBackUp")));
    ASSERT_TRUE(frame::EnsureBackupTable(db()));
    // An empty table must read as success without a row, not as an error.
    auto none = frame::ReadBackupSchedule(db());
    ASSERT_TRUE(none) << str(none.error());
    EXPECT_FALSE(none->has_value());

    ASSERT_TRUE(frame::SaveBackupSchedule(db(), m_book.name(), dailyAt(QTime(23, 0))));
    ASSERT_TRUE(frame::EnsureBackupTable(db()));
    EXPECT_EQ(stored().BackTime, QTime(23, 0)) << "the second look leaves the table as it is";
}

TEST_F(BackupScheduleTest, theProcedureStoresOneRowThatCountsFromNow)
{
    BackupScheduleRow weekly = dailyAt(QTime(6, 30, 15));
    weekly.BackType = frame::BackupEveryWeek;
    // Monday is bit 2 and Thursday bit 16, so the stored number is 18.
    weekly.BackNum = 2 | 16;
    ASSERT_TRUE(frame::SaveBackupSchedule(db(), m_book.name(), weekly));
    // The second schedule differs in time, type, weekdays and used flag, so a leftover from the
    // weekly row would show in the fields below.
    BackupScheduleRow changed = dailyAt(QTime(23, 0));
    changed.BackNum = 0;
    changed.used = false;
    ASSERT_TRUE(frame::SaveBackupSchedule(db(), m_book.name(), changed));

    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM XTBackUp"))->toInt(), 1);
    const BackupScheduleRow row = stored();
    EXPECT_EQ(row.BackTime, QTime(23, 0));
    EXPECT_EQ(row.BackType, frame::BackupEveryDay);
    EXPECT_EQ(row.BackNum, 1) << "no weekday is Sunday";
    EXPECT_FALSE(row.used);
    EXPECT_EQ(str(row.PathFile), str(changed.PathFile));
    EXPECT_TRUE(row.LastBackUp.isValid()) << "slots before the schedule was stored do not run";

    // The name does not match the book behind the connection. The weekly row has used on by
    // default while the stored one has it off, so a flag that is still off shows that nothing was
    // written.
    const Status other = frame::SaveBackupSchedule(db(), QStringLiteral("OtherBook"), weekly);
    EXPECT_FALSE(other);
    EXPECT_FALSE(stored().used) << "a schedule for another database is refused";
}

TEST_F(BackupScheduleTest, aSlotIsBackedUpOnceByWhicheverProgramComesFirst)
{
    ASSERT_TRUE(frame::SaveBackupSchedule(db(), m_book.name(), dailyAt(QTime(23, 0))));
    // The 23:00 slot on the day of storing may lie before or after that moment, so the test takes
    // the following day. Stored on the 14th at 23:30, for example, the first slot to run is the
    // 15th at 23:00.
    const QDateTime nextSlot(stored().LastBackUp.date().addDays(1), QTime(23, 0));
    const QDateTime now = nextSlot.addSecs(20);
    // A second connection to the same book plays the other program; the two share only what the
    // database holds.
    auto otherProgram = m_book.newConnection();

    const auto first = frame::RunDueBackup(m_server, db(), m_book.name(), QStringLiteral("Administrator"), now);
    ASSERT_EQ(first.outcome, Outcome::Done) << str(first.error);
    // The name carries the slot, not the moment of the run: a slot on 2026-12-15 at 23:00, run 20
    // seconds late, ends in _20261215_2300.dat.
    EXPECT_EQ(str(QFileInfo(first.file).fileName()),
              str(m_book.name() + QStringLiteral("_") + nextSlot.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_2300.dat")));
    // The test does not create the bak folder, so the run has to make it.
    EXPECT_EQ(str(QFileInfo(first.file).absolutePath()), str(m_files.filePath(QStringLiteral("bak"))));
    EXPECT_NE(db::backupFormatOf(first.file), db::BackupFormat::Unknown);

    // This is 50 seconds after the slot, which the first program has already taken; the log must
    // not gain a second row.
    const auto second = frame::RunDueBackup(m_server, *otherProgram, m_book.name(), QStringLiteral("Clerk"), now.addSecs(30));
    EXPECT_EQ(second.outcome, Outcome::NotDue);
    EXPECT_EQ(autoBackupLog(), QStringList({QStringLiteral("Auto BackUp: ") + first.file}));

    const auto nextDay = frame::RunDueBackup(m_server, *otherProgram, m_book.name(), QStringLiteral("Clerk"), now.addDays(1));
    EXPECT_EQ(nextDay.outcome, Outcome::Done) << str(nextDay.error);
    EXPECT_EQ(autoBackupLog().size(), 2);
}

TEST_F(BackupScheduleTest, aFailedRunIsLoggedAndWaitsForTheNextSlot)
{
    BackupScheduleRow row = dailyAt(QTime(23, 0));
    // A plain file stands where the parent folder should be, so no folder can be made below it,
    // whatever rights the test runs with.
    QFile blocker(m_files.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    row.PathFile = blocker.fileName() + QStringLiteral("/bak");
    ASSERT_TRUE(frame::SaveBackupSchedule(db(), m_book.name(), row));
    const QDateTime now(stored().LastBackUp.date().addDays(1), QTime(23, 5));

    EXPECT_EQ(frame::RunDueBackup(m_server, db(), m_book.name(), QStringLiteral("Administrator"), now).outcome,
              Outcome::Failed);
    // The failed attempt has used up the slot. Without that, each later look at the schedule would
    // fail again and add another log row.
    EXPECT_EQ(frame::RunDueBackup(m_server, db(), m_book.name(), QStringLiteral("Administrator"), now.addSecs(30)).outcome,
              Outcome::NotDue);
    const QStringList log = autoBackupLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("Auto BackUp failed: "))) << str(log.first());
}

TEST_F(BackupScheduleTest, pathsAreCheckedAsTheWindowAsks)
{
    EXPECT_EQ(frame::CheckBackupPath(m_server, QStringLiteral("  ")), frame::BackupPathCheck::Empty);
    // A bare name has no folder part and is reported as such here, while BackupScheduleFolder
    // below still resolves it inside the default folder.
    EXPECT_EQ(frame::CheckBackupPath(m_server, QStringLiteral("nightly")), frame::BackupPathCheck::NoFolder);
    EXPECT_EQ(frame::CheckBackupPath(m_server, m_files.filePath(QStringLiteral("none/bak"))),
              frame::BackupPathCheck::FolderMissing);
    // With a slash at the end the whole path is the folder, so "none/" is missing just as
    // "none/bak" is. In "bak" without a slash only the parent has to exist.
    EXPECT_EQ(frame::CheckBackupPath(m_server, m_files.filePath(QStringLiteral("none/"))),
              frame::BackupPathCheck::FolderMissing);
    EXPECT_EQ(frame::CheckBackupPath(m_server, m_files.path() + QStringLiteral("/")), frame::BackupPathCheck::Ok);
    EXPECT_EQ(frame::CheckBackupPath(m_server, m_files.filePath(QStringLiteral("bak"))), frame::BackupPathCheck::Ok);
    EXPECT_EQ(str(frame::BackupScheduleFolder(m_server, QStringLiteral("nightly"))),
              str(QDir(frame::DefaultBackupFolder(m_server)).filePath(QStringLiteral("nightly"))));
}

} // namespace
