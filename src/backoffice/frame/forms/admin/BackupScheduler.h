#pragma once

#include <QObject>

class QTimer;

namespace tvx::frame {

// The timer of the scheduled backup: while the program runs it looks every half minute
// whether the open book's schedule (XTBackUp) has a slot due and, when this program is the
// first to take it, backs the book up (RunDueBackup). The main window owns one and starts it
// once an operator has logged in.
class BackupScheduler : public QObject {
    Q_OBJECT

public:
    explicit BackupScheduler(QObject *parent = nullptr);

    void start();
    bool isActive() const;

    // One look, as the timer takes it; nothing while no book is open.
    void check();

private:
    QTimer *m_timer;
};

} // namespace tvx::frame
