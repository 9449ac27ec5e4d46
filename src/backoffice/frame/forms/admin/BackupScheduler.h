#pragma once

#include "platform/db/Result.h"

#include <QObject>

class QThread;
class QTimer;

namespace tvx::frame {

// The timer of the open book's scheduled backup: every 30 seconds it looks whether a slot is
// due. The slot is taken on the program's connection; the backup itself runs on a worker
// with connections of its own, so the windows go on while a large book is written, and the
// run is logged when it is over.
class BackupScheduler : public QObject {
    Q_OBJECT

public:
    explicit BackupScheduler(QObject *parent = nullptr);
    ~BackupScheduler() override;

    void start();
    bool isActive() const;
    bool isBackingUp() const { return m_worker != nullptr; }

    // One look, as the timer takes it; nothing while no book is open or a backup runs.
    void check();

signals:
    void backupStarted(const QString &file);
    void backupFinished(const QString &file, bool ok);

private:
    void finished();

    QTimer *m_timer;
    QThread *m_worker = nullptr;
    Status m_backup; // written by the worker, read once it has finished
    QString m_file;
    QString m_userName;
};

} // namespace tvx::frame
