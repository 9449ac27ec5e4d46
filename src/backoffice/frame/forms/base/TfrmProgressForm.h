#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"

class QProgressBar;
class QTimer;

namespace tvx::frame {

// A borderless bar that a long operation on the UI thread shows without waiting: it moves
// on by itself on a timer, so the window looks alive between steps, and the operation
// pushes it forward at its milestones with ProgressStep. The caller deletes it when done.
class TfrmProgressForm : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmProgressForm(QWidget *owner = nullptr);

    // Maximum of the bar; 0 means 100. Takes effect when the window is shown.
    int ProgressMax() const { return m_progressMax; }
    void setProgressMax(int maximum) { m_progressMax = maximum; }
    // Period of the automatic step in milliseconds; 0 means 100.
    int TimerIntervel() const { return m_timerIntervel; }
    void setTimerIntervel(int milliseconds) { m_timerIntervel = milliseconds; }

    int position() const;

    // The window runs no module of its own: it is shown by an operation whose rights were
    // checked when its window opened.
    void LoadUserRights() override;
    // Stops the automatic steps.
    void done(int result) override;

public slots:
    // Moves the bar on by `steps`, never past its end.
    void ProgressStep(int steps);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_progressMax = 0;
    int m_timerIntervel = 0;
    QProgressBar *m_bar;
    QTimer *m_timer;
};

} // namespace tvx::frame
