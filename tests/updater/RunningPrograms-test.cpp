/*
 * Starts three real child processes, two from copies of system programs in a temporary
 * installation folder and one from /bin, then searches the folder, stops what was found and
 * searches again.
 */
#include "updater/engine/RunningPrograms.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tvx;
using namespace std::chrono_literals;

namespace {

bool listed(const QList<updater::RunningProgram> &programs, qint64 pid)
{
    return std::any_of(programs.begin(), programs.end(), [pid](const auto &p) { return p.pid == pid; });
}

} // namespace

// Only programs started from inside the installation count; the same program started from
// elsewhere is none of the upgrade's business. One that ignores SIGTERM is killed.
TEST(RunningPrograms, FindsAndStopsOnlyThoseOfTheInstallation)
{
    QTemporaryDir install;
    // QFile::copy() carries the permissions over, so the copies can be executed.
    ASSERT_TRUE(QFile::copy("/bin/sleep", install.path() + "/sleep.exe.bak"));
    ASSERT_TRUE(QFile::copy("/bin/sh", install.path() + "/stubborn"));
    QProcess inside, stubborn, outside;
    inside.start(install.path() + "/sleep.exe.bak", {"60"});
    // The empty trap makes the shell ignore SIGTERM, and the endless loop of 0.05 s sleeps keeps
    // it running until it is killed.
    stubborn.start(install.path() + "/stubborn", {"-c", "trap '' TERM; while :; do sleep 0.05; done"});
    outside.start("/bin/sleep", {"60"});
    ASSERT_TRUE(inside.waitForStarted() && stubborn.waitForStarted() && outside.waitForStarted());

    const auto found = updater::FindRunningPrograms(install.path());
    EXPECT_TRUE(listed(found, inside.processId()));
    EXPECT_TRUE(listed(found, stubborn.processId()));
    EXPECT_FALSE(listed(found, outside.processId()));

    ASSERT_TRUE(updater::StopPrograms(found, 200ms).ok());
    EXPECT_TRUE(inside.waitForFinished(5000));
    EXPECT_TRUE(stubborn.waitForFinished(5000));
    // QProcess reports an end by signal as CrashExit. As SIGTERM is ignored, this shows that a
    // signal the shell cannot ignore followed the 200 ms wait.
    EXPECT_EQ(stubborn.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(outside.state(), QProcess::Running);
    EXPECT_TRUE(updater::FindRunningPrograms(install.path()).isEmpty());
    outside.kill();
    outside.waitForFinished();
}
