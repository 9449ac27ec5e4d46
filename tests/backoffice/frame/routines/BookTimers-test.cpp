/*
 * Checks that one pause and resume cycle restarts just the timers that were running when it began,
 * even if a timer is registered twice, destroyed while paused, or paused a second time.
 */
#include "backoffice/frame/routines/books/BookTimers.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <memory>

using namespace tvx;

TEST(BookTimers, aPauseStopsTheRunningTimersAndTheResumeStartsOnlyThoseAgain)
{
    QTimer poll;
    QTimer stopped;
    auto gone = std::make_unique<QTimer>();
    for (QTimer *t : {&poll, &stopped, gone.get()}) {
        t->setInterval(60000);
        frame::AddBookTimer(t);
    }
    frame::AddBookTimer(&poll);
    poll.start();
    gone->start();

    frame::PauseBookTimers();
    EXPECT_FALSE(poll.isActive());
    gone.reset();
    // This second pause finds poll already stopped, yet the resume below must still restart it.
    frame::PauseBookTimers();
    frame::ResumeBookTimers();
    EXPECT_TRUE(poll.isActive());
    EXPECT_FALSE(stopped.isActive()) << "a timer that was not running stays stopped";

    frame::ResumeBookTimers();
    poll.stop();
    frame::ResumeBookTimers();
    EXPECT_FALSE(poll.isActive()) << "a resume without a pause starts nothing";
}
