/*
 * Drives AutoBalanceTimer with invented clock times instead of waiting for real ones. Each test
 * writes the [SysSet] section of a temporary Auto.ini, calls start() with a moment and then tick()
 * with later ones. The callback records which configured time ran and the RunMode during the run.
 * A configured time is due when it lies between the previous tick and the present one, so the
 * tests choose the gaps between ticks with care.
 */
#include "backoffice/frame/routines/desk/AutoBalanceTimer.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace tvx::frame;

namespace {

class AutoBalanceTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt allows one application object per process and keeps using argc and argv, so all of
        // them are static and shared by the tests.
        static int argc = 1;
        static char name[] = "AutoBalanceTimer-test";
        static char *argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        m_timer = std::make_unique<AutoBalanceTimer>(m_login, iniFile(), [this](const QTime &at) {
            runs.append(at);
            modesSeen.append(m_login.RunMode);
        });
    }
    QString iniFile() const { return m_dir.filePath(QStringLiteral("Auto.ini")); }
    // Replaces the whole file, so keys from an earlier call are gone.
    void writeIni(const QByteArray &body) const
    {
        QFile file(iniFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[SysSet]\n" + body);
    }
    static QDateTime at(const char *text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }
    // Ticks once a second from `from` for `seconds` seconds.
    void tickEachSecond(const char *from, int seconds)
    {
        const QDateTime start = at(from);
        // Both ends count: 20 seconds from 22:59:51 give 21 ticks, the last at 23:00:11.
        for (int s = 0; s <= seconds; ++s)
            m_timer->tick(start.addSecs(s));
    }

    QTemporaryDir m_dir;
    // Declared before m_timer and so destroyed after it, because the timer changes RunMode in this
    // object.
    LoginContext m_login;
    std::unique_ptr<AutoBalanceTimer> m_timer;
    QList<QTime> runs;
    QList<int> modesSeen;
};

TEST(AutoTimeText, readsHourMinuteSecondWithOrWithoutLeadingZeros)
{
    // An invalid QTime marks a text that must be refused, such as hour 24, minute 60 or a missing
    // seconds part.
    const struct {
        const char *text;
        QTime time;
    } cases[] = {
        {"23:0:0", QTime(23, 0)},    {"9:5:30", QTime(9, 5, 30)}, {"23:00:00", QTime(23, 0)},
        {" 0:0:0 ", QTime(0, 0)},    {"", QTime()},               {"23:0", QTime()},
        {"24:0:0", QTime()},         {"12:60:0", QTime()},        {"noon", QTime()},
    };
    for (const auto &c : cases) {
        const auto parsed = ParseAutoTime(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.has_value(), c.time.isValid()) << c.text;
        if (parsed && c.time.isValid()) {
            EXPECT_EQ(*parsed, c.time) << c.text;
        }
    }
}

TEST_F(AutoBalanceTimerTest, theKeysAreReadInTheirOrderAndATimeGivenTwiceCountsOnce)
{
    writeIni("AutoTime1=6:0:0\nAutoTime=23:0:0\nAutoTime3=12:30:0\nAutoTime2=23:0:0\nOther=1:0:0\n");
    // The order is neither that of the file nor that of the clock: AutoTime comes first and
    // AutoTime1 last. The 23:00 of AutoTime2 is a repeat, and Other is not a key that counts.
    EXPECT_EQ(ReadAutoBalanceTimes(iniFile()), QList<QTime>({QTime(23, 0), QTime(12, 30), QTime(6, 0)}));
}

TEST_F(AutoBalanceTimerTest, aConfiguredTimeRunsOnceADayUnattendedWhenTheClockPassesIt)
{
    writeIni("AutoTime=23:0:0\n");
    m_timer->start(at("2026-03-15T22:59:50"));
    tickEachSecond("2026-03-15T22:59:51", 20);
    ASSERT_EQ(runs, QList<QTime>({QTime(23, 0)}));
    EXPECT_EQ(modesSeen, QList<int>({RunModeUnattendedBalance}));
    EXPECT_EQ(m_login.RunMode, RunModeInteractive);

    tickEachSecond("2026-03-16T22:59:58", 4);
    EXPECT_EQ(runs.size(), 2) << "the next day it runs again";
}

TEST_F(AutoBalanceTimerTest, aSecondMissedWhileTheProgramWasBusyDoesNotSkipTheDay)
{
    writeIni("AutoTime=23:0:0\nAutoTime2=23:30:0\n");
    m_timer->start(at("2026-03-15T22:59:58"));
    m_timer->tick(at("2026-03-15T22:59:59"));
    // No tick falls on 23:00:00, but it lies between 22:59:59 and 23:00:04. The callback gets the
    // configured time, not that of the tick.
    m_timer->tick(at("2026-03-15T23:00:04"));
    EXPECT_EQ(runs, QList<QTime>({QTime(23, 0)}));
    // busy over midnight: both times of the evening passed once
    m_timer->tick(at("2026-03-15T23:10:00"));
    // The stretch from 23:10:00 to 00:00:01 holds 23:30 of the evening before, which still runs,
    // while 23:00 is not repeated.
    m_timer->tick(at("2026-03-16T00:00:01"));
    EXPECT_EQ(runs, QList<QTime>({QTime(23, 0), QTime(23, 30)}));
}

TEST_F(AutoBalanceTimerTest, timesBeforeTheStartAndAClockSetBackRunNothingTwice)
{
    writeIni("AutoTime=9:0:0\n");
    m_timer->start(at("2026-03-15T10:00:00"));
    tickEachSecond("2026-03-15T10:00:01", 5);
    EXPECT_TRUE(runs.isEmpty()) << "a time that passed before the login waits for the next day";

    // These ticks pass 9:00 on the next day, which gives the single run.
    tickEachSecond("2026-03-16T08:59:59", 2);
    ASSERT_EQ(runs.size(), 1);
    // the clock goes back an hour and passes 9:00 again on the same day
    tickEachSecond("2026-03-16T08:30:00", 3600);
    EXPECT_EQ(runs.size(), 1);
}

TEST_F(AutoBalanceTimerTest, withoutAutoIniTheTimerStopsAndChangesToTheFileCountAtOnce)
{
    m_timer->start(at("2026-03-15T07:59:00"));
    ASSERT_TRUE(m_timer->isActive());
    // The timer starts even without the file. The first tick finds none and stops it, so start()
    // is needed again below.
    m_timer->tick(at("2026-03-15T07:59:01"));
    EXPECT_FALSE(m_timer->isActive());

    writeIni("AutoTime=8:0:0\n");
    m_timer->start(at("2026-03-15T07:59:58"));
    m_timer->tick(at("2026-03-15T07:59:59"));
    writeIni("AutoTime=8:0:0\nAutoTime3=8:0:1\n");
    // The file changed since the last tick, and the new 8:00:01 counts already. It equals the time
    // of this tick, so the end of the stretch is included.
    m_timer->tick(at("2026-03-15T08:00:01"));
    EXPECT_EQ(runs, QList<QTime>({QTime(8, 0), QTime(8, 0, 1)}));
    EXPECT_TRUE(m_timer->isActive());
}

} // namespace
