/*
 * Runs the due backups of the open book from a repeating timer. check() takes a due slot, keeps
 * the file and the operator's name in members and starts a worker thread; the thread's end leads
 * to finished(), which records the run and emits the result. A set m_worker marks a run in
 * progress, so the members describe one run at a time.
 */
#include "backoffice/frame/forms/admin/BackupScheduler.h"

#include "backoffice/frame/forms/base/LogFailureBox.h"
#include "backoffice/frame/routines/books/BackupSchedule.h"
#include "backoffice/frame/routines/books/BookTimers.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"

#include <QThread>
#include <QTimer>

#include <utility>

namespace tvx::frame {

namespace {

constexpr int CheckIntervalMs = 30 * 1000;

} // namespace

BackupScheduler::BackupScheduler(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(CheckIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &BackupScheduler::check);
    AddBookTimer(m_timer);
}

BackupScheduler::~BackupScheduler()
{
    // The worker writes m_backup through this object and is its child, so it must end before
    // either is destroyed.
    if (m_worker)
        m_worker->wait();
}

void BackupScheduler::start() { m_timer->start(); }

bool BackupScheduler::isActive() const { return m_timer->isActive(); }

void BackupScheduler::check()
{
    if (isBackingUp())
        return;
    TDMFM &dm = DMFM();
    if (!dm.hasServer() || !dm.hasConnection() || !dm.PADOConnetion1().isOpen())
        return;
    const LoginContext &login = context();
    if (login.CurrentDBName.isEmpty() || login.CurrentUserName.isEmpty())
        return;
    db::Connection &connection = dm.PADOConnetion1();
    // A timer never interrupts the operator's own transaction.
    if (connection.inTransaction())
        return;
    const auto now = GetServerTime(connection);
    if (!now)
        return;
    const auto due = TakeDueBackup(dm.server(), connection, login.CurrentDBName, *now);
    // A failed look and a look with nothing due both end here; the next tick tries again.
    if (!due || !*due)
        return;
    m_file = **due;
    m_userName = login.CurrentUserName;
    // The worker has a server of its own: nothing it touches is shared with the windows.
    m_worker = QThread::create([this, server = db::Server(dm.server().params()), book = login.CurrentDBName,
                                file = m_file] { m_backup = BackUpIntoSlotFile(server, book, file); });
    m_worker->setParent(this);
    // The signal comes from the worker thread, so the automatic connection queues finished() into
    // this object's own thread.
    connect(m_worker, &QThread::finished, this, &BackupScheduler::finished);
    m_worker->start();
    emit backupStarted(m_file);
}

void BackupScheduler::finished()
{
    m_worker->wait();
    m_worker->deleteLater();
    m_worker = nullptr;
    // Takes the result out and leaves a fresh Status for the next run.
    const Status backup = std::exchange(m_backup, Status());
    TDMFM &dm = DMFM();
    if (dm.hasConnection() && dm.PADOConnetion1().isOpen())
        ShowLogFailure(RecordBackupRun(dm.PADOConnetion1(), m_userName, m_file, backup).log);
    emit backupFinished(m_file, backup.ok());
}

} // namespace tvx::frame
