/*
 * Checks a progress window whose bar is moved both by its own timer and by ProgressStep(), and
 * whose position must not pass the maximum. The timer and the bar are reached with findChild(), so
 * the tests see the objects the window itself works with. The interval decides whether the timer
 * takes part in a test.
 */
#include "backoffice/frame/forms/base/TfrmProgressForm.h"

#include "support/MessageRecorder.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using tvx::frame::TfrmProgressForm;

class tst_ProgressForm : public QObject {
    Q_OBJECT

private slots:
    void runsOnItsOwnFromTenAndStopsAtTheEnd();
    void stepsNeverPassTheEnd();
    void closingStopsTheTimer();

private:
    // The bar's window writes its entry to the operation log; without a book that fails.
    tvx::test::MessageRecorder m_messages;
};

void tst_ProgressForm::runsOnItsOwnFromTenAndStopsAtTheEnd()
{
    TfrmProgressForm progress;
    QCOMPARE(progress.position(), 10);
    progress.setTimerIntervel(1);
    progress.setProgressMax(30);
    progress.show();
    QVERIFY(!progress.isModal());
    QCOMPARE(progress.findChild<QProgressBar *>()->maximum(), 30);
    QTRY_COMPARE(progress.position(), 30);
    // The timer keeps firing at the end, so two more ticks show that the position stays at 30.
    QSignalSpy ticks(progress.findChild<QTimer *>(), &QTimer::timeout);
    QVERIFY(ticks.wait());
    QVERIFY(ticks.wait());
    QCOMPARE(progress.position(), 30);

    TfrmProgressForm defaults;
    defaults.show();
    QCOMPARE(defaults.findChild<QProgressBar *>()->maximum(), 100);
    QTRY_VERIFY(defaults.position() > 10);
}

void tst_ProgressForm::stepsNeverPassTheEnd()
{
    TfrmProgressForm progress;
    // A tick a minute keeps the timer out of the sum: 10 + 20 + 20 + 50 = 100.
    progress.setTimerIntervel(60000);
    progress.show();
    for (int steps : {20, 20, 50})
        progress.ProgressStep(steps);
    QCOMPARE(progress.position(), 100);
    progress.ProgressStep(20);
    QCOMPARE(progress.position(), 100);
}

void tst_ProgressForm::closingStopsTheTimer()
{
    TfrmProgressForm progress;
    progress.setTimerIntervel(1);
    progress.show();
    QTRY_VERIFY(progress.position() > 12);
    progress.close();
    const int stopped = progress.position();
    QVERIFY(!progress.findChild<QTimer *>()->isActive());
    QCOMPARE(progress.position(), stopped);
    // Closing stops only the timer; steps by hand still count.
    progress.ProgressStep(5);
    QCOMPARE(progress.position(), stopped + 5);
}

QTEST_MAIN(tst_ProgressForm)
#include "tst_progressform.moc"
