#pragma once

class QTimer;

namespace tvx::frame {

// The timers of the main window that work on the open book while the program runs (the
// office-message poll, the scheduled backup). A restore stops them while the book is being
// replaced and starts them again when the book stays as it was.

// Adds a timer; a deleted timer drops out by itself.
void AddBookTimer(QTimer *timer);

// Stops the book timers that run; ResumeBookTimers starts exactly those again.
void PauseBookTimers();
void ResumeBookTimers();

} // namespace tvx::frame
